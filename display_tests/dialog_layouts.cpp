// lumo_dialog_layouts OUT.json: every dialog template of the workbench's resource table, as the
// display tests' driver reads them (driver/templates.py): for each template number its
// caption, its rectangle and its controls in their order (class, id, text, rectangle in dialog
// units, style). The build writes it from the resources themselves, so the driver clicks where
// the program's dialogs have their controls.

#include <cstdio>
#include <string>

#include "win/resources/resources.h"

namespace {

// The text as a JSON string: quotes, backslashes and control characters escaped.
std::string Quoted(LPCSTR text) {
    std::string quoted = "\"";
    for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (*c == '"' || *c == '\\') {
            quoted += '\\';
            quoted += *c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            quoted += escaped;
        } else {
            quoted += *c;
        }
    }
    return quoted + "\"";
}

void WriteDialog(std::FILE* out, int number, const DIALOG_DATA& d, bool first) {
    std::fprintf(out, "%s\n  \"%d\": {\"caption\": %s, \"rect\": [%d, %d, %d, %d], \"items\": [",
                 first ? "" : ",", number, Quoted(d.caption).c_str(), d.x, d.y, d.cx, d.cy);
    for (int i = 0; i < d.itemCount; ++i) {
        const DIALOGITEM_DATA& item = d.items[i];
        std::fprintf(
            out,
            "%s\n    {\"class\": %s, \"id\": %d, \"text\": %s, \"rect\": [%d, %d, %d, %d], "
            "\"style\": %lu}",
            i == 0 ? "" : ",", Quoted(item.className).c_str(), item.id, Quoted(item.text).c_str(),
            item.x, item.y, item.cx, item.cy, static_cast<unsigned long>(item.style));
    }
    std::fprintf(out, "]}");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumo_dialog_layouts OUT.json\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::fprintf(stderr, "lumo_dialog_layouts: could not create '%s'.\n", argv[1]);
        return 1;
    }
    std::fprintf(out, "{");
    bool first = true;
    for (const WorkbenchResource& r : WorkbenchResourceList()) {
        if (r.kind != ResourceKind::Dialog || r.name != nullptr) continue;
        WriteDialog(out, r.id, *static_cast<const DIALOG_DATA*>(r.data), first);
        first = false;
    }
    std::fprintf(out, "\n}\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
