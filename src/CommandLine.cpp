#include "CommandLine.h"

#include "platform/WindowProgram.h"
#include "scan/ListCommand.h"

namespace mv {

int runCommandLine(const QStringList& arguments) {
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("--list"))
        return runListCommand(arguments.mid(1));
    return execWindowProgram(arguments);
}

}  // namespace mv
