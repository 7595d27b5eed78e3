// Process entry: everything happens in pointzan_main, which returns the exit status.
#include "zan/pointzan.h"

int main(int argc, char **argv)
{
    return zan::pointzan_main(argc, argv);
}
