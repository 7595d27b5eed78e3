// One spin-up run of an INI file, ordinary or accelerated, as the program makes it: the
// benchmark script runs both on the example sites and compares their end states.
//
// Usage: spinup_accel_run <INI file> ordinary|accelerated
#include <cstring>

#include "zan/console.h"
#include "zan/pointzan.h"

int main(int argc, char **argv)
{
    if (argc != 3 ||
        (std::strcmp(argv[2], "ordinary") != 0 && std::strcmp(argv[2], "accelerated") != 0)) {
        zan::con_print("usage: spinup_accel_run <INI file> ordinary|accelerated\n");
        return 1;
    }
    zan::run_options options;
    options.accel_spinup = (std::strcmp(argv[2], "accelerated") == 0) ? 1 : 0;
    zan::run_results_struct results;
    return zan::run_ini(argv[1], options, results);
}
