// Checks the source tree against its layer picture: layercheck SOURCE_ROOT. Prints one line per
// finding ("file:line: what") and exits 1 when there is any.
#include "tools/layercheck/LayerRules.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: layercheck SOURCE_ROOT\n");
        return 2;
    }
    std::size_t checked = 0;
    const auto findings = layercheck::CheckTree(argv[1], checked);
    if (checked == 0) {
        std::fprintf(stderr, "layercheck: no source files of the layers below %s\n", argv[1]);
        return 2;
    }
    for (const auto& f : findings)
        std::printf("%s:%zu: %s\n", f.file.c_str(), f.line, f.what.c_str());
    std::printf("layercheck: %zu files, %zu findings\n", checked, findings.size());
    return findings.empty() ? 0 : 1;
}
