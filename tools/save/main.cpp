// quorvel-save: inspect a save as plain JSON, or seal edited JSON back into a save.

#include <iostream>
#include <string>
#include <vector>

#include "state/save_tool.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return quorvel::SaveTool::run(args, std::cin, std::cout, std::cerr);
}
