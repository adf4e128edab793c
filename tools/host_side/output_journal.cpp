/*
 * Writes and reads a line-based journal of a run's outputs, its temporary files and folders, and
 * the steps that switch them into place. The Journal functions only return text for the caller to
 * write; ParseJournal turns such text back into a JournalRecord, and JournalConcerns asks whether
 * a record touches a given path. Fields are separated by bars and paths are escaped, so a path can
 * break neither a line nor a field. Switch steps count only once their closing line is present
 * whole.
 */
#include "tools/host_side/output_journal.h"

#include "tools/host_side/ascii_text.h"

#include <cstdio>

namespace {

const char kHeader[] = "torvane output journal 1";
const char kSwitchEnd[] = "switch-recorded";

// Escapes the percent sign as well, so that decoding is unambiguous: a|50% becomes a%7C50%25.
// Bytes from 0x80 up pass unchanged, which leaves UTF-8 names readable.
std::string Escaped(const std::string& path) {
    std::string text;
    for (const char c : path) {
        // Without the unsigned value, a negative char would compare as below 0x20 and be escaped
        // wrongly.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '%' || c == '|') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            text += code;
        } else {
            text += c;
        }
    }
    return text;
}

// Takes capitals only, which is what Escaped writes; a lower-case digit makes the field invalid.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Unescaped(std::string_view field, std::string& path) {
    path.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            path += field[i];
            continue;
        }
        // Both digits must lie inside the field: for %7 alone, i + 2 is 2 and the size is 2, so it
        // is refused. A whole %7C gives 7 * 16 + 12 = 124, the bar.
        if (i + 2 >= field.size()) return false;
        const int high = HexDigit(field[i + 1]), low = HexDigit(field[i + 2]);
        if (high < 0 || low < 0) return false;
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // An empty path is refused, so no record can name nothing.
    return !path.empty();
}

// Returns at least one field even for an empty line, which is why ParseJournal may read fields[0]
// unchecked. The views point into the journal text and must not outlive it.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t bar = line.find('|', start);
        fields.push_back(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) return fields;
        start = bar + 1;
    }
}

// The field count must match the kind exactly. On false the step may be half filled, and the
// caller discards it.
bool ParseStep(const std::vector<std::string_view>& fields, SwitchStep& step) {
    if (fields.size() == 3 && fields[1] == "remove") {
        step.kind = SwitchStep::Kind::kRemove;
        return Unescaped(fields[2], step.target);
    }
    if (fields.size() == 4 && fields[1] == "file") {
        step.kind = SwitchStep::Kind::kReplaceFile;
        return Unescaped(fields[2], step.staged) && Unescaped(fields[3], step.target);
    }
    if (fields.size() == 5 && fields[1] == "folder") {
        step.kind = SwitchStep::Kind::kReplaceFolder;
        return Unescaped(fields[2], step.staged) && Unescaped(fields[3], step.target) &&
               Unescaped(fields[4], step.aside);
    }
    return false;
}

void Drop(std::vector<std::string>& paths, const std::string& path) {
    // Erasing moves the next entry into place i, so i steps back to look there again. At 0 the
    // unsigned index wraps round and the loop's ++i brings it back to 0, which is well defined.
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (paths[i] == path) paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(i--));
}

}  // namespace

std::string JournalHeader() { return std::string(kHeader) + "\n"; }

std::string JournalOutput(const std::string& path) { return "output|" + Escaped(path) + "\n"; }

std::string JournalTemporary(const std::string& path, bool folder) {
    return std::string(folder ? "folder|" : "file|") + Escaped(path) + "\n";
}

std::string JournalDropped(const std::string& path) { return "dropped|" + Escaped(path) + "\n"; }

std::string JournalSwitch(const std::vector<SwitchStep>& steps) {
    std::string text;
    for (const SwitchStep& step : steps) {
        switch (step.kind) {
            case SwitchStep::Kind::kRemove: text += "step|remove|" + Escaped(step.target) + "\n"; break;
            case SwitchStep::Kind::kReplaceFile:
                text += "step|file|" + Escaped(step.staged) + "|" + Escaped(step.target) + "\n";
                break;
            case SwitchStep::Kind::kReplaceFolder:
                text += "step|folder|" + Escaped(step.staged) + "|" + Escaped(step.target) + "|" + Escaped(step.aside) +
                        "\n";
                break;
        }
    }
    // The closing line comes last, so text cut off anywhere before its end leaves the steps
    // without effect when parsed.
    return text + kSwitchEnd + "\n";
}

bool ParseJournal(std::string_view text, JournalRecord& record) {
    // Clears what the caller passed in. After a false return the record may hold the lines read so
    // far and should not be used.
    record = JournalRecord();
    const std::size_t headerEnd = text.find('\n');
    // A run that ended before its first line was whole recorded nothing.
    if (headerEnd == std::string_view::npos) return std::string_view(kHeader).substr(0, text.size()) == text;
    if (text.substr(0, headerEnd) != kHeader) return false;
    // Held apart from the record until the closing line is seen, so an incomplete switch leaves
    // record.steps empty and switching unset.
    std::vector<SwitchStep> steps;
    for (std::size_t start = headerEnd + 1; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) break;  // cut off: the run ended while writing it
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line == kSwitchEnd) {
            record.steps = steps;
            record.switching = true;
            // Whatever follows the closing line is not read.
            break;
        }
        const std::vector<std::string_view> fields = Fields(line);
        std::string path;
        if (fields[0] == "step") {
            SwitchStep step;
            if (!ParseStep(fields, step)) return false;
            steps.push_back(step);
        } else if (fields.size() == 2 && (fields[0] == "file" || fields[0] == "folder") && Unescaped(fields[1], path)) {
            (fields[0] == "file" ? record.temporaryFiles : record.temporaryFolders).push_back(path);
        } else if (fields.size() == 2 && fields[0] == "output" && Unescaped(fields[1], path)) {
            record.outputs.push_back(path);
        } else if (fields.size() == 2 && fields[0] == "dropped" && Unescaped(fields[1], path)) {
            // The line does not say whether the path was a file or a folder, so both lists are
            // searched. Order matters: it cancels earlier entries, and the same path recorded
            // again later counts.
            Drop(record.temporaryFiles, path);
            Drop(record.temporaryFolders, path);
        } else {
            // An unknown or malformed whole line rejects the journal, unlike a last line without
            // its newline, which is merely ignored.
            return false;
        }
    }
    return true;
}

bool JournalConcerns(const JournalRecord& record, const std::string& path) {
    const auto sameOrBeside = [&path](const std::string& other) {
        if (other.size() < path.size()) return false;
        for (std::size_t i = 0; i < path.size(); ++i)
            if (AsciiUpper(path[i]) != AsciiUpper(other[i])) return false;
        // For out.txt this accepts OUT.TXT and out.txt.~0000000000000012, but not out.txt.bak.
        return other.size() == path.size() || other.compare(path.size(), 2, ".~") == 0;
    };
    for (const std::string& output : record.outputs)
        if (sameOrBeside(output)) return true;
    // Of a step's paths only the target is compared, not staged or aside.
    for (const SwitchStep& step : record.steps)
        if (sameOrBeside(step.target)) return true;
    for (const std::string& temporary : record.temporaryFiles)
        if (sameOrBeside(temporary)) return true;
    for (const std::string& temporary : record.temporaryFolders)
        if (sameOrBeside(temporary)) return true;
    return false;
}

std::string TemporaryNameFor(const std::string& target, unsigned long long random) {
    char suffix[24];
    // Two characters, sixteen zero-padded hex digits and the terminator take 19 of the 24 bytes.
    // The .~ is what JournalConcerns looks for, so the two must change together; as a suffix it
    // also keeps the temporary in the target's folder.
    std::snprintf(suffix, sizeof suffix, ".~%016llx", random);
    return target + suffix;
}
