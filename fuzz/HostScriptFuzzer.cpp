// The desktop host's input script as a user writes it (or pipes it in): read command by command
// until its end or its first bad line. Commands carry finite numbers and rising line numbers; a
// bad line is reported with its number.
#include <cmath>
#include <sstream>
#include <string>

#include "app/HostScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream input{std::string(fuzzsupport::Text(data, size))};
    corvalin::host::HostScript script(input);
    int lastLine = 0;
    while (auto command = script.Next()) {
        fuzzsupport::FuzzCheck(std::isfinite(command->number) && std::isfinite(command->second),
                               "commands carry finite numbers");
        fuzzsupport::FuzzCheck(command->line > lastLine, "commands come in line order");
        lastLine = command->line;
    }
    if (script.error()) fuzzsupport::FuzzCheck(script.error()->line > lastLine, "the bad line comes after the last command");
    return 0;
}
