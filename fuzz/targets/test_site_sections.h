// The INI sections that the normal-run tests and the restart fuzz target share, from the
// climate change section to the growing season: constant CO2 and nitrogen deposition, a loam
// of seven layers at 47 N, the EPC file site.epc, the initial water, carbon and nitrogen
// states, and the growing-season-index constants.
#pragma once

namespace zan::test_site {

inline constexpr const char *TEST_SITE_SECTIONS =
    "\nCLIM_CHANGE\n0.0\n0.0\n1.0\n1.0\n1.0\n"
    "\nCO2_CONTROL\n0\n380.0\nco2_annual.txt\n"
    "\nNDEP_CONTROL\n0\n0.0015\nndep_annual.txt\n"
    "\nSITE\n40 40 40 40 40 40 40\n40 40 40 40 40 40 40\n500.0\n47.0\n0.15\n8.75\n19.0\n"
    "-9999\n"
    "-9999 -9999 -9999 -9999 -9999 -9999 -9999\n"
    "-9999 -9999 -9999 -9999 -9999 -9999 -9999\n"
    "-9999 -9999 -9999 -9999 -9999 -9999 -9999\n"
    "-9999 -9999 -9999 -9999 -9999 -9999 -9999\n"
    "-9999 -9999 -9999 -9999 -9999 -9999 -9999\n"
    "\nEPC_FILE\nsite.epc\n"
    "\nW_STATE\n0.0\n1.0\n"
    "\nC_STATE\n0.12\n10.0\n0.3\n0.02\n0.1\n0.05\n0.15\n0.04\n0.4\n2.5\n7.0\n"
    "\nN_STATE\n0.0004\n0.002\n"
    "\nGROWING_SEASON\n5.0\n0\n10.0\n50.0\n-2.0\n5.0\n4100.0\n900.0\n36000.0\n39600.0\n"
    "21\n0.5\n0.1\nsite.gsi\n";

} // namespace zan::test_site
