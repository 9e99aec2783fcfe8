#pragma once

// The two look-up objects the whole run shares, each created on its first use.

class clsMain;
class clsCashier;

clsMain& SharedMain();
clsCashier& SharedCashier();
