#include <algorithm>
#include <string>

#include "FuzzTargets.h"
#include "app/script/ScriptParser.h"

namespace sky::fuzz {

// Beyond not crashing: every command and error names a line of the text, in order,
// and any text survives being quoted into a script and read back.
void ScriptParserInput(std::string_view bytes) {
    const script::ParsedScript parsed = script::ParseScript(bytes);
    const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    int last = 0;
    for (const script::Command& c : parsed.commands) {
        Require(c.line > last && c.line <= lines, "a command's line is out of order or beyond the text");
        last = c.line;
    }
    last = 0;
    for (const script::ParseError& e : parsed.errors) {
        Require(e.line > last && e.line <= lines, "an error's line is out of order or beyond the text");
        Require(!e.message.empty(), "an error without a message");
        last = e.line;
    }

    const auto quoted = script::ParseLine("expect log " + script::QuoteText(bytes));
    Require(quoted.Ok() && quoted.Value(), "a quoted text does not parse back");
    const auto* log = std::get_if<script::ExpectLog>(&*quoted.Value());
    Require(log && log->line == bytes, "a quoted text reads back changed");
}

}  // namespace sky::fuzz
