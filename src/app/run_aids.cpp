/*
 * Holds one shared set of flags, created on first use.
 */
#include "app/run_aids.hpp"

RunAids& run_aids() {
    static RunAids aids;
    return aids;
}
