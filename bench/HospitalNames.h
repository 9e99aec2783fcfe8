#pragma once

// Word lists the hospital-size data set is made from. Name lists are ordered most common
// first (SeededRandom::Skewed favours the first entries), so a typed prefix finds many
// patients for a common surname and few for a rare one, as at a real hospital.

#include <span>
#include <string_view>

namespace hospital_names {

using List = std::span<const std::string_view>;

List Surnames();
List MaleNames();
List FemaleNames();
List Streets();
List Barangays();
List Towns();
List Provinces();
List Banks();
List CardTypes();
List Specialties();
List Departments();
List CompanyWords();
List CompanyKinds();
List CompanySuffixes();

// Items of the departments' exam listings.
List LabTests();
List LabVariants();
List BodyParts();
List XRayViews();
List UltrasoundParts();
List UltrasoundVariants();
List CtRegions();
List CtKinds();
List Drugs();
List DrugStrengths();
List DrugForms();
List Supplies();
List SupplySizes();
List TherapyProcedures();
List HeartTests();
List NuclearTests();
List RespiratoryProcedures();
List AudiometryTests();
List SessionCounts();

// Revenue-code names: an area and a service.
List RevenueAreas();
List RevenueServices();

}  // namespace hospital_names
