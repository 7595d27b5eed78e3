// The EPC file of the normal-run tests and of the restart fuzz target: woody deciduous C3
// vegetation with a user-given growing season (days 110 to 290) and a temperature-dependent
// Q10 of maintenance respiration.
#pragma once

namespace zan::test_site {

// Holds a complete EPC file as one raw string: a title line starting with ECOPHYS, then one value
// per line followed by its label. Everything between the delimiters is file content, so spacing
// and line breaks count, and a C++ comment placed inside would become part of the text. Several
// values depend on each other: fruit and soft stem have zero allocation along with zero C:N
// ratios, and each labile and cellulose litter pair must stay within 1, as leaf litter does with
// 0.2 + 0.5 = 0.7. The soil-water limits are given as relVWC values, with both PSI entries left at
// -9999.
inline constexpr const char *TEST_VEGETATION_EPC =
    R"(ECOPHYS  test vegetation of the normal-run tests
1            woody
0            evergreen
1            c3_flag
0            phenology_flag
1            q10depend_flag
3            acclimation_flag
1            CO2conduct_flag
2            SHCM_flag
4            discretlevel_Richards
1            STCM_flag
110          onday
290          offday
0.3          transfer_pdays
0.2          litfall_pdays
5            base_temp
900          GDD_fruitalloc
1700         GDD_maturity
0.3          leaf_turnover
0.7          livewood_turnover
0.0365       whole-plant mortality
0.073        fire mortality
1.1          alloc_frootc_leafc
0.0          alloc_fruitc_leafc
0.0          alloc_softstemc_leafc
2.2          alloc_newstemc_newleafc
0.16         alloc_newlivewoodc_newwoodc
0.29         alloc_crootc_stemc
0.55         alloc_prop_curgrowth
24.0         leaf_cn
48.0         leaflitr_cn
42.0         froot_cn
0            fruit_cn
0            softstem_cn
50.0         livewood_cn
442.0        deadwood_cn
0.2          leaf litter labile proportion
0.5          leaf litter cellulose proportion
0.3          fine root litter labile proportion
0.5          fine root litter cellulose proportion
0.4          fruit litter labile proportion
0.3          fruit litter cellulose proportion
0.6          soft stem litter labile proportion
0.0          soft stem litter cellulose proportion
0.6          dead wood cellulose proportion
0.021        int_coef
0.55         ext_coef
2.6          lai_ratio
31.0         avg_proj_sla
1.7          sla_ratio
0.085        flnr
0.03         flnp
0.006        gl_smax
0.00005      gl_c
0.02         gl_bl
0.72         relVWC_crit1
0.96         relVWC_crit2
-9999        PSI_crit1
-9999        PSI_crit2
800.0        vpd_open
3700.0       vpd_close
0.011        mort_SNSC_abovebiom
0.006        mort_SNSC_belowbiom
0.07         mort_SNSC_leafphen
0.012        mort_SNSC_to_litter
0.025        mort_CnW_to_litter
0.015        denitrif_prop
0.06         bulkN_denitrif_prop_WET
0.002        bulkN_denitrif_prop_DRY
0.45         mobilen_prop
0.0003       nfix
0.9          storage_MGMmort
0.4          m_soilstress_crit
27           n_stressdays_crit
1.6          max_rootzone_depth
3.67         rootdistrib_param
0.8          maturity_coeff
0.31         GR_ratio
1.1          c_param_tsoil
0.218        mrpern
0.39         rfl1s1
0.55         rfl2s2
0.29         rfl4s3
0.28         rfs1s2
0.46         rfs2s3
0.55         rfs3s4
0.051        kl1_base
0.0082       kl2_base
0.0031       kl4_base
0.016        ks1_base
0.0026       ks2_base
0.00051      ks3_base
0.00011      ks4_base
0.0007       kfrag_base
25.0         N_pCNR1
0.15         N_pCNR2
0.0012       N_pVWC1
0.61         N_pVWC2
1.27         N_pVWC3
2.84         N_pVWC4
0.08         N_pTS
-400.0       C_pBD1
2.0          C_pBD2
0.01         C_pVWC1
0.3          C_pVWC2
1.2          C_pVWC3
1.5          C_pVWC4
0.03         C_pTS
)";

} // namespace zan::test_site
