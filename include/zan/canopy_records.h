// Records of the canopy processes: the input of one Penman-Monteith evaluation and the
// input and result of one leaf-class photosynthesis calculation (one instance each for
// sunlit and shaded leaves).
#pragma once

namespace zan {

// One surface for the Penman-Monteith equation, filled field by field before each call.
// Temperature in degrees C, pressures in Pa, radiation in W/m2, resistances in s/m.
struct pmet_struct {
    double ta = 0.0;   // air temperature
    double pa = 0.0;   // air pressure
    double vpd = 0.0;  // vapour pressure deficit
    double irad = 0.0; // incident radiation on the surface
    double rv = 0.0;   // resistance to water vapour flux
    double rh = 0.0;   // resistance to sensible heat flux
};

// Leaf-level photosynthesis of one leaf class. Partial pressures in Pa; photon flux, rates
// and respiration in umol/m2/s per unit projected leaf area; conductance to CO2 in
// umol/m2/s/Pa. The fields from c3 to dlmr are inputs, the rest results.
struct psn_struct {
    int c3 = 0;         // 1 C3, 0 C4 photosynthesis
    double pa = 0.0;    // air pressure
    double co2 = 0.0;   // atmospheric CO2 concentration (ppm)
    double t = 0.0;     // leaf temperature, the daylight air temperature (degrees C)
    double lnc = 0.0;   // leaf nitrogen per unit projected leaf area (kgN/m2 leaf)
    double flnr = 0.0;  // fraction of leaf nitrogen in Rubisco
    double flnp = 0.0;  // fraction of leaf nitrogen in PEP carboxylase (C4)
    double ppfd = 0.0;  // photosynthetic photon flux density
    double g = 0.0;     // leaf conductance to CO2
    double dlmr = 0.0;  // leaf day maintenance respiration
    double Ci = 0.0;    // intercellular CO2 partial pressure
    double O2 = 0.0;    // atmospheric O2 partial pressure
    double Ca = 0.0;    // atmospheric CO2 partial pressure
    double gamma = 0.0; // CO2 compensation point without day respiration
    double Kc = 0.0;    // Michaelis-Menten constant of carboxylation
    double Ko = 0.0;    // Michaelis-Menten constant of oxygenation
    double Vmax = 0.0;  // maximum carboxylation rate
    double Jmax = 0.0;  // maximum electron transport rate
    double J = 0.0;     // electron transport rate
    double Av = 0.0;    // carboxylation-limited net assimilation
    double Aj = 0.0;    // electron-transport-limited net assimilation
    double A = 0.0;     // net assimilation, the smaller of Av and Aj
};

} // namespace zan
