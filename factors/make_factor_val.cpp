// make-factor-val SOURCE OUTPUT: writes the FACTOR.VAL described by a
// readable source file (format in factors/factor_source.h).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "factors/factor_source.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make-factor-val SOURCE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "make-factor-val: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto source = quendal::factors::parseFactorSource(text.str());
    if (!source.error.empty()) {
        std::cerr << "make-factor-val: " << argv[1] << ", " << source.error << "\n";
        return 1;
    }
    const auto bytes = quendal::factors::buildFactorVal(source.files);
    const std::string temporary = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::cerr << "make-factor-val: cannot write " << temporary << "\n";
            std::remove(temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::cerr << "make-factor-val: cannot write " << argv[2] << "\n";
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
