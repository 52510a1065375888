// quilmora-driver PROGRAM_DIR < script: the program, headless, driven by a script.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "tools/driver/Driver.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quilmora-driver PROGRAM_DIR < script\n");
        return 2;
    }
    std::error_code error;
    // The error_code overload reports failure instead of throwing, and the argument is then used
    // as given.
    const auto dir = std::filesystem::absolute(argv[1], error);
    quilmora::driver::Driver driver(error ? std::string(argv[1]) : dir.string(), std::cin,
                                    std::cout);
    // Keeps the low eight bits, so -1 becomes 255 and 256 becomes 0.
    return driver.Run() & 0xFF;
}
