/*
 * Supplies fixed word lists, in capitals, from which names, addresses, companies and hospital
 * charges for the benchmark data can be put together. Each list is a constant array private to
 * this source file, and a small accessor of matching name hands it out as a List, the only way in
 * for other code. Nothing here picks, joins or checks words: choosing an entry, adding separators
 * and keeping results unique are left to the caller. There is no mutable state and no setup call,
 * so the accessors can be called in any order. Position is the only handle an entry has, so
 * inserting, removing or reordering words changes what an index yields.
 */
#include "HospitalNames.h"

namespace hospital_names {

namespace {

using namespace std::string_view_literals;

// Several entries hold a space (DELA CRUZ, DE LA PAZ), so a full name cannot be split back into
// its parts at the blanks. D'ANGELO and O'BRIEN carry an apostrophe, which ends a string literal
// in SQL: bind such values as parameters, or double the quote. The list is not sorted as a whole,
// since alphabetical runs follow an unsorted start, so a binary search would miss entries. New
// names are best added at the end, where they leave the existing indexes alone.
constexpr std::string_view kSurnames[] = {
    "SANTOS"sv, "REYES"sv, "CRUZ"sv, "BAUTISTA"sv, "GARCIA"sv, "DELA CRUZ"sv, "MENDOZA"sv,
    "RAMOS"sv, "GONZALES"sv, "FLORES"sv, "VILLANUEVA"sv, "FERNANDEZ"sv, "DE GUZMAN"sv,
    "LOPEZ"sv, "PEREZ"sv, "CASTILLO"sv, "FRANCISCO"sv, "RIVERA"sv, "AQUINO"sv, "CASTRO"sv,
    "SANCHEZ"sv, "TORRES"sv, "DE LEON"sv, "DOMINGO"sv, "MARTINEZ"sv, "RODRIGUEZ"sv,
    "SANTIAGO"sv, "SORIANO"sv, "DELOS SANTOS"sv, "DIAZ"sv, "HERNANDEZ"sv, "TOLENTINO"sv,
    "VALDEZ"sv, "RAMIREZ"sv, "MORALES"sv, "MERCADO"sv, "TAN"sv, "AGUILAR"sv, "NAVARRO"sv,
    "MANALO"sv, "GOMEZ"sv, "DIZON"sv, "DEL ROSARIO"sv, "JAVIER"sv, "CORPUZ"sv, "GUTIERREZ"sv,
    "SALVADOR"sv, "VELASCO"sv, "MIRANDA"sv, "DAVID"sv, "SALAZAR"sv, "PASCUAL"sv, "LIM"sv,
    "ROXAS"sv, "VILLAREAL"sv, "ESPINOSA"sv, "MAGBANUA"sv, "CABRERA"sv, "ROSALES"sv,
    "ABAD"sv, "ALVAREZ"sv, "ANDRADA"sv, "ARELLANO"sv, "BALTAZAR"sv, "BELTRAN"sv,
    "BERNARDO"sv, "CABALLERO"sv, "CAMACHO"sv, "CARPIO"sv, "CASTANEDA"sv, "CHAVEZ"sv,
    "CONCEPCION"sv, "CORTEZ"sv, "CUSTODIO"sv, "DAYRIT"sv, "DE CASTRO"sv, "DE JESUS"sv,
    "DE LA PAZ"sv, "DEL MUNDO"sv, "DIMAANO"sv, "DIMACULANGAN"sv, "EDUARTE"sv, "ENRIQUEZ"sv,
    "ESCOBAR"sv, "ESGUERRA"sv, "ESPIRITU"sv, "ESTRADA"sv, "EVANGELISTA"sv, "FAJARDO"sv,
    "FELICIANO"sv, "GALANG"sv, "GATCHALIAN"sv, "GERONIMO"sv, "GO"sv, "GUEVARRA"sv,
    "IGNACIO"sv, "ILAGAN"sv, "JIMENEZ"sv, "LACSON"sv, "LAGMAN"sv, "LAUREL"sv, "LAZARO"sv,
    "LEGASPI"sv, "LORENZO"sv, "LUCERO"sv, "LUNA"sv, "MACARAEG"sv, "MACASAET"sv,
    "MAGSAYSAY"sv, "MALLARI"sv, "MANALANG"sv, "MANUEL"sv, "MARQUEZ"sv, "MATIAS"sv,
    "MEDINA"sv, "MIGUEL"sv, "MONTEMAYOR"sv, "NATIVIDAD"sv, "NICOLAS"sv, "NOLASCO"sv,
    "OCAMPO"sv, "OLIVAR"sv, "ONG"sv, "ORTEGA"sv, "ORTIZ"sv, "PADILLA"sv, "PAGUIO"sv,
    "PANGILINAN"sv, "PANTALEON"sv, "PAREDES"sv, "PASION"sv, "PINEDA"sv, "PONCE"sv,
    "PUNZALAN"sv, "QUIAMBAO"sv, "QUIMPO"sv, "QUINTO"sv, "RAFAEL"sv, "REGALADO"sv,
    "RESURRECCION"sv, "ROBLES"sv, "ROQUE"sv, "SABADO"sv, "SALONGA"sv, "SAMONTE"sv,
    "SAN JOSE"sv, "SARMIENTO"sv, "SERRANO"sv, "SEVILLA"sv, "SIMBULAN"sv, "SISON"sv,
    "SOLIMAN"sv, "SUAREZ"sv, "SY"sv, "TABORA"sv, "TAGLE"sv, "TALAVERA"sv, "TAMAYO"sv,
    "TANCHOCO"sv, "TEODORO"sv, "TIONGSON"sv, "TRINIDAD"sv, "UMALI"sv, "VALENCIA"sv,
    "VARGAS"sv, "VELASQUEZ"sv, "VENTURA"sv, "VERGARA"sv, "VICENTE"sv, "VILLAFUERTE"sv,
    "YAP"sv, "YULO"sv, "ZAMORA"sv, "ZAPANTA"sv, "ABELLA"sv, "AGBAYANI"sv, "ALCANTARA"sv,
    "AMANTE"sv, "ANGELES"sv, "ANTONIO"sv, "APOSTOL"sv, "ARCEO"sv, "ASUNCION"sv, "AVILA"sv,
    "BACANI"sv, "BAGUIO"sv, "BALAGTAS"sv, "BANZON"sv, "BARRERA"sv, "BASA"sv, "BELMONTE"sv,
    "BONIFACIO"sv, "BUENAVENTURA"sv, "BUENDIA"sv, "CALDERON"sv, "CALMA"sv, "CANLAS"sv,
    "CAPULONG"sv, "CARANDANG"sv, "CATAPANG"sv, "COLLANTES"sv, "CORDERO"sv, "CUNANAN"sv,
    "DAGDAG"sv, "DALISAY"sv, "DATU"sv, "D'ANGELO"sv, "ESTRELLA"sv, "FABIAN"sv, "GAMBOA"sv,
    "GONZAGA"sv, "HIZON"sv, "HONRADO"sv, "ISIDRO"sv, "JOSON"sv, "LABRADOR"sv, "LAPID"sv,
    "LEDESMA"sv, "LIWANAG"sv, "MABINI"sv, "MACAPAGAL"sv, "MAGLAYA"sv, "MANGUBAT"sv,
    "MARCELO"sv, "NAVAL"sv, "O'BRIEN"sv, "OBISPO"sv, "PALMA"sv, "PANGANIBAN"sv, "PATAG"sv,
    "QUIZON"sv, "RIVERO"sv, "SALUDO"sv, "TUAZON"sv, "URBANO"sv, "YBANEZ"sv, "ZULUETA"sv,
};

// Holds 70 names, as many as kFemaleNames, so an index from 0 to 69 fits both lists. Nothing
// enforces that equality; code that draws one index for either sex would run past the shorter list
// if only one of them grew. Some entries, such as FRANCISCO and MANUEL, are surnames in kSurnames
// too, so a word alone does not tell which part of a name it is.
constexpr std::string_view kMaleNames[] = {
    "JOSE"sv, "JUAN"sv, "ANTONIO"sv, "PEDRO"sv, "MARIO"sv, "RICARDO"sv, "EDUARDO"sv,
    "ROBERTO"sv, "FERNANDO"sv, "MANUEL"sv, "ROMEO"sv, "ERNESTO"sv, "DANILO"sv, "ROLANDO"sv,
    "RODOLFO"sv, "ALFREDO"sv, "ARTURO"sv, "BENJAMIN"sv, "CARLOS"sv, "DANIEL"sv, "EMMANUEL"sv,
    "FRANCISCO"sv, "GABRIEL"sv, "HENRY"sv, "ISIDRO"sv, "JAIME"sv, "JOEL"sv, "JOHN PAUL"sv,
    "JOSEPH"sv, "JUNIOR"sv, "KEVIN"sv, "LEONARDO"sv, "LUIS"sv, "MARK ANTHONY"sv, "MICHAEL"sv,
    "NESTOR"sv, "NOEL"sv, "OSCAR"sv, "PAOLO"sv, "RAMON"sv, "RAUL"sv, "RENATO"sv, "REYNALDO"sv,
    "ROGELIO"sv, "RONALD"sv, "SAMUEL"sv, "SERGIO"sv, "TEODORO"sv, "VICENTE"sv, "VIRGILIO"sv,
    "WILFREDO"sv, "ANGELO"sv, "BRYAN"sv, "CHRISTIAN"sv, "DENNIS"sv, "EDGAR"sv, "FELIX"sv,
    "GERALD"sv, "HECTOR"sv, "IGNACIO"sv, "JEROME"sv, "KENNETH"sv, "LORENZO"sv, "MARVIN"sv,
    "NATHANIEL"sv, "OLIVER"sv, "PATRICK"sv, "RAFAEL"sv, "ROMMEL"sv, "TOMAS"sv,
};

// MA. CRISTINA and CRISTINA are separate entries, so a substring search for the second finds both,
// while a prefix search finds just one. The full stop and the blank belong to the name and must
// survive any clean-up of the text.
constexpr std::string_view kFemaleNames[] = {
    "MARIA"sv, "ANA"sv, "ROSA"sv, "ELENA"sv, "TERESA"sv, "CARMEN"sv, "JOSEFINA"sv,
    "LUZVIMINDA"sv, "CORAZON"sv, "ROSARIO"sv, "GLORIA"sv, "REMEDIOS"sv, "LOURDES"sv,
    "MARILOU"sv, "MA. CRISTINA"sv, "ANGELICA"sv, "BEATRIZ"sv, "CATHERINE"sv, "CRISTINA"sv,
    "DOLORES"sv, "EDNA"sv, "ESPERANZA"sv, "FELICIDAD"sv, "GRACE"sv, "HAZEL"sv, "IMELDA"sv,
    "JENNIFER"sv, "JOCELYN"sv, "JOY"sv, "KATHERINE"sv, "LEONORA"sv, "LIZA"sv, "LORNA"sv,
    "MARIBEL"sv, "MARICEL"sv, "MARIVIC"sv, "MELANIE"sv, "MICHELLE"sv, "NORMA"sv, "OFELIA"sv,
    "PATRICIA"sv, "PRECIOSA"sv, "REGINA"sv, "RHODORA"sv, "ROWENA"sv, "SHIRLEY"sv, "SOFIA"sv,
    "SUSANA"sv, "VIRGINIA"sv, "WILMA"sv, "ABIGAIL"sv, "ALMA"sv, "AURORA"sv, "CECILIA"sv,
    "DIANA"sv, "EVELYN"sv, "FLORDELIZA"sv, "GEMMA"sv, "HELEN"sv, "IRENE"sv, "JANET"sv,
    "KRISTINE"sv, "LALAINE"sv, "MAY"sv, "NICOLE"sv, "PAZ"sv, "RUBY"sv, "STELLA"sv, "TRINIDAD"sv,
    "VANESSA"sv,
};

// The kind of road is part of each entry, so a caller adds no STREET of its own. BURGOS STREET and
// P. BURGOS AVENUE are two different entries that a search for BURGOS returns together.
constexpr std::string_view kStreets[] = {
    "RIZAL STREET"sv, "MABINI STREET"sv, "BONIFACIO STREET"sv, "LUNA STREET"sv,
    "DEL PILAR STREET"sv, "BURGOS STREET"sv, "QUEZON AVENUE"sv, "GOMEZ STREET"sv,
    "AGUINALDO HIGHWAY"sv, "NATIONAL ROAD"sv, "P. BURGOS AVENUE"sv, "KUMINTANG ROAD"sv,
    "SAMPAGUITA STREET"sv, "ILANG-ILANG STREET"sv, "ACACIA LANE"sv, "NARRA STREET"sv,
    "MAGSAYSAY BOULEVARD"sv, "SAN ROQUE ROAD"sv, "JP LAUREL STREET"sv, "PROVINCIAL ROAD"sv,
};

// SAN JOSE stands here and in kTowns, so an address can hold the same words twice and still be
// well formed.
constexpr std::string_view kBarangays[] = {
    "POBLACION"sv, "SAN ROQUE"sv, "SAN ISIDRO"sv, "SANTO NINO"sv, "SAN JOSE"sv, "SABANG"sv,
    "KUMINTANG"sv, "MARAWOY"sv, "BAGONG POOK"sv, "MATAAS NA LUPA"sv, "SAN CARLOS"sv,
    "BALINTAWAK"sv, "CALICANTO"sv, "CUTA"sv, "GULOD"sv, "LIBJO"sv, "MALITAM"sv, "PALLOCAN"sv,
    "SAMPAGA"sv, "SANTA RITA"sv, "TABANGAO"sv, "TINGGA"sv, "WAWA"sv, "ALANGILAN"sv,
};

// The 24 towns are not tied to the 6 provinces by any table, and the positions do not correspond:
// index 1 is LIPA CITY here but LAGUNA in kProvinces. Drawing the two independently can pair a
// town with a province it does not lie in.
constexpr std::string_view kTowns[] = {
    "BATANGAS CITY"sv, "LIPA CITY"sv, "TANAUAN CITY"sv, "STO. TOMAS"sv, "BAUAN"sv,
    "SAN JUAN"sv, "ROSARIO"sv, "IBAAN"sv, "SAN JOSE"sv, "CUENCA"sv, "LEMERY"sv, "TAAL"sv,
    "NASUGBU"sv, "BALAYAN"sv, "CALACA"sv, "MABINI"sv, "TINGLOY"sv, "LOBO"sv, "PADRE GARCIA"sv,
    "MALVAR"sv, "CALAMBA"sv, "SAN PABLO"sv, "LUCENA CITY"sv, "TAYABAS"sv,
};

// With 6 entries against 24 towns, an index drawn for kTowns is out of range here from 6 upwards.
constexpr std::string_view kProvinces[] = {"BATANGAS"sv, "LAGUNA"sv, "QUEZON"sv, "CAVITE"sv,
                                           "RIZAL"sv, "MINDORO"sv};

constexpr std::string_view kBanks[] = {
    "ISLAND SAVINGS BANK"sv, "METRO COMMERCIAL BANK"sv, "FARMERS DEVELOPMENT BANK"sv,
    "NATIONAL THRIFT BANK"sv, "SECURITY TRUST BANK"sv, "UNITED RURAL BANK"sv,
    "HARBOR BANK"sv, "EASTERN CONSOLIDATED BANK"sv, "CAPITOL SAVINGS BANK"sv,
    "PROVINCIAL COOPERATIVE BANK"sv,
};

// One entry is a debit card, so code that takes this list for credit cards only would count it
// wrongly.
constexpr std::string_view kCardTypes[] = {"VISA"sv, "MASTERCARD"sv, "JCB"sv,
                                           "AMERICAN EXPRESS"sv, "BANCNET DEBIT"sv};

// The 22 specialties do not line up with the 11 entries of kDepartments, by index or by text.
// Index 5 is CARDIOLOGY here and EENT there, and OBSTETRICS AND GYNECOLOGY is OB-GYNE there.
// Matching a doctor's specialty to a department needs an explicit mapping.
constexpr std::string_view kSpecialties[] = {
    "INTERNAL MEDICINE"sv, "PEDIATRICS"sv, "OBSTETRICS AND GYNECOLOGY"sv, "GENERAL SURGERY"sv,
    "ORTHOPEDICS"sv, "CARDIOLOGY"sv, "NEUROLOGY"sv, "OPHTHALMOLOGY"sv, "ENT"sv, "UROLOGY"sv,
    "DERMATOLOGY"sv, "PULMONOLOGY"sv, "NEPHROLOGY"sv, "GASTROENTEROLOGY"sv, "ONCOLOGY"sv,
    "PSYCHIATRY"sv, "ANESTHESIOLOGY"sv, "RADIOLOGY"sv, "PATHOLOGY"sv, "FAMILY MEDICINE"sv,
    "REHABILITATION MEDICINE"sv, "ENDOCRINOLOGY"sv,
};

// The unnamed namespace gives this array internal linkage. Another source file gets these words
// through Departments(), and an array called kDepartments elsewhere is a separate object with an
// order of its own.
constexpr std::string_view kDepartments[] = {
    "MEDICINE"sv, "PEDIATRICS"sv, "OB-GYNE"sv, "SURGERY"sv, "ORTHOPEDICS"sv, "EENT"sv,
    "RADIOLOGY"sv, "PATHOLOGY"sv, "ANESTHESIA"sv, "FAMILY MEDICINE"sv, "REHABILITATION"sv,
};

// 40 words with the 22 kinds of kCompanyKinds give 880 pairs, fewer than the 2000 companies that
// Sizes asks for by default. A word and a kind alone therefore cannot name every company
// differently; the suffix or some other part has to vary as well.
constexpr std::string_view kCompanyWords[] = {
    "PACIFIC"sv, "LUZON"sv, "ASIAN"sv, "GOLDEN"sv, "FIRST"sv, "UNITED"sv, "METRO"sv,
    "SOUTHERN"sv, "NORTHERN"sv, "ISLAND"sv, "PHILIPPINE"sv, "GLOBAL"sv, "STAR"sv, "EAGLE"sv,
    "SUNRISE"sv, "HARBOR"sv, "VALLEY"sv, "MOUNTAIN"sv, "CORAL"sv, "PEARL"sv, "BAYVIEW"sv,
    "CAPITOL"sv, "CENTURY"sv, "ROYAL"sv, "PREMIER"sv, "NATIONAL"sv, "PROVINCIAL"sv,
    "COASTAL"sv, "MERIDIAN"sv, "ORIENT"sv, "VISAYAS"sv, "TAGALOG"sv, "BATANGAS"sv, "LAGUNA"sv,
    "QUEZON"sv, "MAKATI"sv, "CEBU"sv, "DAVAO"sv, "ILOCOS"sv, "BICOL"sv,
};

// RURAL BANK and INSURANCE sit beside trades such as CEMENT, so the kind is the only hint in a
// name of what sort of company it is.
constexpr std::string_view kCompanyKinds[] = {
    "HEALTH CARE"sv, "MEDICAL PLANS"sv, "INSURANCE"sv, "PORT SERVICES"sv, "REFINERY"sv,
    "POWER"sv, "SHIPPING"sv, "FOODS"sv, "MANUFACTURING"sv, "TEXTILES"sv, "CONSTRUCTION"sv,
    "ELECTRIC COOPERATIVE"sv, "WATER DISTRICT"sv, "LOGISTICS"sv, "TELECOM"sv, "MOTORS"sv,
    "CEMENT"sv, "STEEL"sv, "AGRI-VENTURES"sv, "SCHOOL"sv, "RURAL BANK"sv, "HOLDINGS"sv,
};

// Unlike the variant lists, these entries have no leading blank, so the caller supplies the
// separator: PACIFIC, SHIPPING and CORP. need a blank between each pair.
constexpr std::string_view kCompanySuffixes[] = {"INC."sv, "CORP."sv, "CO."sv,
                                                 "CORPORATION"sv, "LTD."sv, ""sv};

// The 61 tests with the 5 entries of kLabVariants make 305 pairs. Some names contain a slash or a
// hyphen (DENGUE IGG/IGM, CA-125), so neither character can serve as a delimiter when a name is
// taken apart again.
constexpr std::string_view kLabTests[] = {
    "COMPLETE BLOOD COUNT"sv, "URINALYSIS"sv, "FECALYSIS"sv, "FASTING BLOOD SUGAR"sv,
    "RANDOM BLOOD SUGAR"sv, "LIPID PROFILE"sv, "CREATININE"sv, "BLOOD UREA NITROGEN"sv,
    "URIC ACID"sv, "SGPT"sv, "SGOT"sv, "SODIUM"sv, "POTASSIUM"sv, "CHLORIDE"sv,
    "CALCIUM"sv, "MAGNESIUM"sv, "HBA1C"sv, "PROTHROMBIN TIME"sv, "APTT"sv,
    "BLOOD TYPING"sv, "CROSSMATCHING"sv, "PLATELET COUNT"sv, "HEMOGLOBIN"sv,
    "HEMATOCRIT"sv, "ESR"sv, "TSH"sv, "FT4"sv, "FT3"sv, "HBSAG"sv, "ANTI-HCV"sv,
    "HIV SCREENING"sv, "DENGUE NS1"sv, "DENGUE IGG/IGM"sv, "TYPHIDOT"sv, "PREGNANCY TEST"sv,
    "SEMEN ANALYSIS"sv, "GRAM STAIN"sv, "AFB SMEAR"sv, "BLOOD CULTURE"sv, "URINE CULTURE"sv,
    "SPUTUM CULTURE"sv, "TROPONIN I"sv, "CK-MB"sv, "LDH"sv, "ALKALINE PHOSPHATASE"sv,
    "TOTAL PROTEIN"sv, "ALBUMIN"sv, "BILIRUBIN"sv, "AMYLASE"sv, "LIPASE"sv, "PSA"sv,
    "CEA"sv, "CA-125"sv, "FERRITIN"sv, "SERUM IRON"sv, "VITAMIN D"sv, "D-DIMER"sv,
    "PROCALCITONIN"sv, "C-REACTIVE PROTEIN"sv, "RHEUMATOID FACTOR"sv, "ASO TITER"sv,
};

// The worded variants bring their own leading blank and punctuation and are meant to be appended
// directly: BLOOD TYPING and " (STAT)" give BLOOD TYPING (STAT). Adding another blank in between
// would double it.
constexpr std::string_view kLabVariants[] = {""sv, " (STAT)"sv, " - REPEAT"sv,
                                             " - PACKAGE"sv, " (SEND-OUT)"sv};

// PELVIS appears here, in kUltrasoundParts and in kCtRegions, so the part alone does not identify
// an exam; the name needs its view, variant or kind, or a word for the method. The 32 parts with
// the 8 views give 256 pairs.
constexpr std::string_view kBodyParts[] = {
    "CHEST"sv, "SKULL"sv, "CERVICAL SPINE"sv, "THORACIC SPINE"sv, "LUMBOSACRAL SPINE"sv,
    "PELVIS"sv, "HIP"sv, "FEMUR"sv, "KNEE"sv, "LEG"sv, "ANKLE"sv, "FOOT"sv, "SHOULDER"sv,
    "HUMERUS"sv, "ELBOW"sv, "FOREARM"sv, "WRIST"sv, "HAND"sv, "FINGER"sv, "PARANASAL SINUSES"sv,
    "MASTOIDS"sv, "MANDIBLE"sv, "NASAL BONE"sv, "ABDOMEN"sv, "KUB"sv, "CLAVICLE"sv,
    "SCAPULA"sv, "RIBS"sv, "SACROILIAC JOINTS"sv, "HEEL"sv, "TOES"sv, "BABYGRAM"sv,
};

// The views have no leading blank, so the caller puts one between part and view, as in CHEST PA.
// PA is also the start of PA AND LATERAL, so a prefix match on the view is ambiguous.
constexpr std::string_view kXRayViews[] = {"PA"sv, "AP"sv, "AP AND LATERAL"sv,
                                           "PA AND LATERAL"sv, "OBLIQUE"sv, "LATERAL"sv,
                                           "APICOLORDOTIC"sv, "SERIES"sv};

constexpr std::string_view kUltrasoundParts[] = {
    "WHOLE ABDOMEN"sv, "UPPER ABDOMEN"sv, "HEPATOBILIARY TREE"sv, "KIDNEYS"sv, "KUB"sv,
    "PELVIS"sv, "TRANSVAGINAL"sv, "OBSTETRIC"sv, "BREAST"sv, "THYROID"sv, "NECK"sv,
    "SCROTUM"sv, "PROSTATE"sv, "SOFT TISSUE"sv, "CAROTID"sv, "LOWER EXTREMITY VEINS"sv,
    "LOWER EXTREMITY ARTERIES"sv, "UPPER EXTREMITY VEINS"sv, "CRANIAL"sv, "HIPS (INFANT)"sv,
};

// Appended directly, like kLabVariants. The lists carry no rule about which pairs make sense: a
// free choice can give THYROID - BIOPHYSICAL PROFILE as readily as the same variant on OBSTETRIC.
constexpr std::string_view kUltrasoundVariants[] = {""sv, " WITH DOPPLER"sv, " - BIOPHYSICAL PROFILE"sv,
                                                    " - FOLLOW-UP"sv};

// Some regions already contain a hyphen or brackets, so a name built from them cannot be split
// reliably at " - ". The 17 regions with the 3 kinds give 51 pairs.
constexpr std::string_view kCtRegions[] = {
    "CRANIAL"sv, "BRAIN"sv, "FACIAL BONES"sv, "ORBITS"sv, "PARANASAL SINUSES"sv,
    "TEMPORAL BONES"sv, "NECK"sv, "CHEST"sv, "WHOLE ABDOMEN"sv, "UPPER ABDOMEN"sv,
    "PELVIS"sv, "KUB (STONE PROTOCOL)"sv, "CERVICAL SPINE"sv, "LUMBAR SPINE"sv, "KNEE"sv,
    "ANGIOGRAPHY - CORONARY"sv, "ANGIOGRAPHY - CEREBRAL"sv,
};

constexpr std::string_view kCtKinds[] = {"PLAIN"sv, "WITH CONTRAST"sv, "PLAIN AND CONTRAST"sv};

// LACTATED RINGER'S needs the same care in SQL as the surnames with an apostrophe. DEXTROSE 5% IN
// WATER holds a percent sign, which is a wildcard in a LIKE pattern and starts a conversion in a
// printf format, so pass it as an argument and not as the format. 78 drugs with 10 strengths and 8
// forms give 6240 combinations.
constexpr std::string_view kDrugs[] = {
    "PARACETAMOL"sv, "AMOXICILLIN"sv, "CEFUROXIME"sv, "CEFALEXIN"sv, "AZITHROMYCIN"sv,
    "CLARITHROMYCIN"sv, "CIPROFLOXACIN"sv, "LEVOFLOXACIN"sv, "CO-AMOXICLAV"sv,
    "METRONIDAZOLE"sv, "IBUPROFEN"sv, "MEFENAMIC ACID"sv, "CELECOXIB"sv, "TRAMADOL"sv,
    "LOSARTAN"sv, "AMLODIPINE"sv, "METOPROLOL"sv, "CARVEDILOL"sv, "ATORVASTATIN"sv,
    "ROSUVASTATIN"sv, "SIMVASTATIN"sv, "METFORMIN"sv, "GLICLAZIDE"sv, "SITAGLIPTIN"sv,
    "INSULIN GLARGINE"sv, "OMEPRAZOLE"sv, "PANTOPRAZOLE"sv, "RANITIDINE"sv, "DOMPERIDONE"sv,
    "LOPERAMIDE"sv, "ORAL REHYDRATION SALTS"sv, "SALBUTAMOL"sv, "BUDESONIDE"sv,
    "MONTELUKAST"sv, "CETIRIZINE"sv, "LORATADINE"sv, "PREDNISONE"sv, "DEXAMETHASONE"sv,
    "HYDROCORTISONE"sv, "FUROSEMIDE"sv, "SPIRONOLACTONE"sv, "CLOPIDOGREL"sv, "ASPIRIN"sv,
    "WARFARIN"sv, "ENOXAPARIN"sv, "HEPARIN"sv, "CEFTRIAXONE"sv, "CEFAZOLIN"sv,
    "PIPERACILLIN-TAZOBACTAM"sv, "MEROPENEM"sv, "VANCOMYCIN"sv, "GENTAMICIN"sv,
    "ONDANSETRON"sv, "METOCLOPRAMIDE"sv, "KETOROLAC"sv, "MORPHINE"sv, "DIAZEPAM"sv,
    "PHENYTOIN"sv, "LEVETIRACETAM"sv, "FERROUS SULFATE"sv, "FOLIC ACID"sv,
    "MULTIVITAMINS"sv, "ASCORBIC ACID"sv, "CALCIUM CARBONATE"sv, "VITAMIN B COMPLEX"sv,
    "LACTULOSE"sv, "BISACODYL"sv, "NITROFURANTOIN"sv, "FLUCONAZOLE"sv, "ACYCLOVIR"sv,
    "OSELTAMIVIR"sv, "ISONIAZID"sv, "RIFAMPICIN"sv, "POTASSIUM CHLORIDE"sv,
    "SODIUM BICARBONATE"sv, "DEXTROSE 5% IN WATER"sv, "PLAIN NSS"sv, "LACTATED RINGER'S"sv,
};

// These are texts, not quantities. Reading just the leading number would rank 1 G below 5 MG,
// although it equals 1000 MG.
constexpr std::string_view kDrugStrengths[] = {"100 MG"sv, "250 MG"sv, "500 MG"sv, "1 G"sv,
                                               "5 MG"sv, "10 MG"sv, "20 MG"sv, "40 MG"sv,
                                               "50 MG"sv, "80 MG"sv};

// Some forms include a volume, so a full name can show two amounts: 250 MG SYRUP 60 ML has the
// strength first and the pack size after it.
constexpr std::string_view kDrugForms[] = {"TABLET"sv, "CAPSULE"sv, "SYRUP 60 ML"sv,
                                           "SUSPENSION 60 ML"sv, "AMPULE"sv, "VIAL"sv,
                                           "1 L BOTTLE"sv, "NEBULE"sv};

constexpr std::string_view kSupplies[] = {
    "SYRINGE"sv, "IV CANNULA"sv, "MACRO SET"sv, "MICRO SET"sv, "FOLEY CATHETER"sv,
    "URINE BAG"sv, "NASOGASTRIC TUBE"sv, "SURGICAL GLOVES"sv, "EXAMINATION GLOVES"sv,
    "FACE MASK"sv, "GAUZE PAD"sv, "ELASTIC BANDAGE"sv, "COTTON BALLS"sv, "ALCOHOL SWAB"sv,
    "MICROPORE TAPE"sv, "SUTURE CHROMIC"sv, "SUTURE SILK"sv, "SUTURE NYLON"sv,
    "BLOOD TRANSFUSION SET"sv, "OXYGEN CANNULA"sv, "NEBULIZER KIT"sv, "SUCTION CATHETER"sv,
    "ENDOTRACHEAL TUBE"sv, "CHEST TUBE"sv, "ECG ELECTRODES"sv, "UNDERPADS"sv, "DIAPER ADULT"sv,
};

// Three scales are mixed here: words, numbered sizes and volumes. Sorted as text, 10 CC comes
// before 3 CC.
constexpr std::string_view kSupplySizes[] = {"SMALL"sv, "MEDIUM"sv, "LARGE"sv, "SIZE 8"sv,
                                             "SIZE 10"sv, "SIZE 16"sv, "SIZE 18"sv,
                                             "SIZE 20"sv, "SIZE 22"sv, "3 CC"sv, "5 CC"sv,
                                             "10 CC"sv};

constexpr std::string_view kTherapyProcedures[] = {
    "INITIAL EVALUATION"sv, "RE-EVALUATION"sv, "ULTRASOUND THERAPY"sv, "TENS"sv,
    "HOT MOIST PACK"sv, "CERVICAL TRACTION"sv, "LUMBAR TRACTION"sv, "THERAPEUTIC EXERCISE"sv,
    "GAIT TRAINING"sv, "INFRARED"sv, "PARAFFIN BATH"sv, "SHORTWAVE DIATHERMY"sv,
    "OCCUPATIONAL THERAPY"sv, "SPEECH THERAPY"sv, "CHEST PHYSIOTHERAPY"sv,
};

// 2D ECHO is also the beginning of 2D ECHO WITH DOPPLER, so look a test up by its whole name; a
// prefix search returns both.
constexpr std::string_view kHeartTests[] = {
    "12-LEAD ECG"sv, "2D ECHO"sv, "2D ECHO WITH DOPPLER"sv, "TREADMILL STRESS TEST"sv,
    "HOLTER MONITORING"sv, "AMBULATORY BP MONITORING"sv, "STRESS ECHO"sv,
    "TRANSESOPHAGEAL ECHO"sv, "ANKLE BRACHIAL INDEX"sv, "RHYTHM STRIP"sv,
};

constexpr std::string_view kNuclearTests[] = {
    "THYROID SCAN"sv, "THYROID UPTAKE"sv, "BONE SCAN"sv, "RENAL SCAN"sv, "MUGA SCAN"sv,
    "MYOCARDIAL PERFUSION SCAN"sv, "HEPATOBILIARY SCAN"sv, "RADIOACTIVE IODINE THERAPY"sv,
};

// Two entries are priced by time, per hour and per day, with the unit inside the name. A quantity
// on such an item counts hours or days, not procedures.
constexpr std::string_view kRespiratoryProcedures[] = {
    "NEBULIZATION"sv, "SPIROMETRY"sv, "ARTERIAL BLOOD GAS"sv, "OXYGEN THERAPY PER HOUR"sv,
    "MECHANICAL VENTILATOR PER DAY"sv, "INCENTIVE SPIROMETRY"sv, "PULSE OXIMETRY"sv,
    "SPUTUM INDUCTION"sv,
};

constexpr std::string_view kAudiometryTests[] = {
    "PURE TONE AUDIOMETRY"sv, "SPEECH AUDIOMETRY"sv, "TYMPANOMETRY"sv,
    "OTOACOUSTIC EMISSIONS"sv, "BRAINSTEM EVOKED RESPONSE"sv, "HEARING AID FITTING"sv,
};

// Appended directly, with the blank included, as in TENS - 5 SESSIONS. Besides numbers of sessions
// the list holds places, such as " (BEDSIDE)", so a count cannot be parsed out of every entry.
constexpr std::string_view kSessionCounts[] = {""sv, " - 1 SESSION"sv, " - 5 SESSIONS"sv,
                                               " - 10 SESSIONS"sv, " (BEDSIDE)"sv,
                                               " (HOME SERVICE)"sv};

// 32 areas with the 16 entries of kRevenueServices give 512 pairs, while Sizes defaults to 2000
// revenue codes. Names made of a pair alone must repeat, so the code's id, not its name, has to
// tell the rows apart.
constexpr std::string_view kRevenueAreas[] = {
    "ADMITTING"sv, "AMBULATORY CARE"sv, "ANESTHESIA"sv, "BLOOD BANK"sv, "BUSINESS OFFICE"sv,
    "CARDIAC CATH LAB"sv, "CENTRAL SUPPLY"sv, "CLINIC"sv, "DELIVERY ROOM"sv, "DENTAL"sv,
    "DIALYSIS"sv, "DIETARY"sv, "EMERGENCY ROOM"sv, "ENDOSCOPY"sv, "EYE CENTER"sv,
    "HEART STATION"sv, "HOUSEKEEPING"sv, "ICU"sv, "LABORATORY"sv, "LINEN"sv,
    "MEDICAL RECORDS"sv, "NICU"sv, "NURSERY"sv, "NURSING SERVICE"sv, "OPERATING ROOM"sv,
    "PHARMACY"sv, "PHYSICAL THERAPY"sv, "RADIOLOGY"sv, "RECOVERY ROOM"sv, "SOCIAL SERVICE"sv,
    "WELLNESS CENTER"sv, "WOUND CARE"sv,
};

// Some entries end in a word that is an entry itself, such as READING FEES and FEES, so a suffix
// match on FEES picks up several services.
constexpr std::string_view kRevenueServices[] = {
    "SERVICES"sv, "SUPPLIES"sv, "FEES"sv, "RENTAL"sv, "PACKAGE"sv, "MISCELLANEOUS"sv,
    "PROCEDURES"sv, "EQUIPMENT USE"sv, "CERTIFICATES"sv, "ADJUSTMENTS"sv, "DEPOSITS"sv,
    "CONSUMABLES"sv, "OVERTIME CHARGES"sv, "PROFESSIONAL SHARE"sv, "READING FEES"sv,
    "HANDLING FEES"sv,
};

}  // namespace

// Here and in the accessors below, the array converts to List in the return statement with no
// count written out, so a new word needs no change beyond its array. The arrays and the literals
// behind the views live as long as the program, so a caller may keep the words and has nothing to
// free.
List Surnames() { return kSurnames; }
List MaleNames() { return kMaleNames; }
List FemaleNames() { return kFemaleNames; }
List Streets() { return kStreets; }
List Barangays() { return kBarangays; }
List Towns() { return kTowns; }
List Provinces() { return kProvinces; }
List Banks() { return kBanks; }
List CardTypes() { return kCardTypes; }
List Specialties() { return kSpecialties; }
List Departments() { return kDepartments; }
List CompanyWords() { return kCompanyWords; }
List CompanyKinds() { return kCompanyKinds; }
List CompanySuffixes() { return kCompanySuffixes; }
List LabTests() { return kLabTests; }
List LabVariants() { return kLabVariants; }
List BodyParts() { return kBodyParts; }
List XRayViews() { return kXRayViews; }
List UltrasoundParts() { return kUltrasoundParts; }
List UltrasoundVariants() { return kUltrasoundVariants; }
List CtRegions() { return kCtRegions; }
List CtKinds() { return kCtKinds; }
List Drugs() { return kDrugs; }
List DrugStrengths() { return kDrugStrengths; }
List DrugForms() { return kDrugForms; }
List Supplies() { return kSupplies; }
List SupplySizes() { return kSupplySizes; }
List TherapyProcedures() { return kTherapyProcedures; }
List HeartTests() { return kHeartTests; }
List NuclearTests() { return kNuclearTests; }
List RespiratoryProcedures() { return kRespiratoryProcedures; }
List AudiometryTests() { return kAudiometryTests; }
List SessionCounts() { return kSessionCounts; }
List RevenueAreas() { return kRevenueAreas; }
// A new list needs three matching pieces: the array in the unnamed namespace, an accessor here,
// and its declaration in the header for other source files to call.
List RevenueServices() { return kRevenueServices; }

}  // namespace hospital_names
