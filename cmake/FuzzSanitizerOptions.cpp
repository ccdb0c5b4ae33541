// Linked into every libFuzzer target. libFuzzer runs all its inputs in one process, where
// AddressSanitizer's default quarantine (256 MB of freed memory held back from reuse) spans
// hundreds of inputs: each allocation then lands on memory not touched for long, and the
// page faults and cache misses cost more than the input's own work in the targets that
// allocate much (symbol sets with formulas, the simulator's sessions). 16 MB still holds
// back all that one input frees, and several inputs before it, which is what finding a use
// after free within an input needs. ASAN_OPTIONS still overrides it for a run by hand.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}
