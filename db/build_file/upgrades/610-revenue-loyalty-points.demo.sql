-- The demo hospital's revenues whose typed lines earn patient loyalty points: the exams and
-- the pharmacy.
update tbCoRevenueCode set WithLoyaltyPoints = 'Y' where RevenueID in ('XR', 'LB', 'US', 'CT', 'PH');
