// Linked into every fuzz target. AddressSanitizer keeps 256 MB of freed
// memory in quarantine by default, which alone would reach the targets' memory
// bound; a smaller quarantine still catches uses after free of the memory a
// run has just let go.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
