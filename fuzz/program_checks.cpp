/*
 * Turns raw fuzz bytes into either a picture file on disk or a command line, runs the program's
 * own checks on them and returns what went wrong as a list of faults. A picture judged continuable
 * is written to its end, read back and compared row by row with what it held before. A command
 * line is judged by its refusal text or, when accepted, by the ranges of its settings. In both
 * checks the read flag is set only once the input is accepted. The picture files share one folder
 * and two fixed names, so two picture checks must not run at once in a process.
 */
#include "fuzz/program_checks.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/picture/png_file.h"
#include "core/picture/tga_header.h"
#include "core/picture/continuation.h"
#include "core/picture/picture_format.h"
#include "render/command_line.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A folder of this process's own for the picture files, made once and emptied at the end.
class PictureFolder {
  public:
    // mkdtemp writes the final name over the X characters in place, so it needs a writable string.
    // When it fails, path_ stays empty and made() returns false.
    PictureFolder() {
        std::string pattern = "/tmp/lumo_fuzz_XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    // rmdir removes only an empty folder, so any new file name used by the checks must be added to
    // this list too.
    ~PictureFolder() {
        for (const char* name : {"p.tga", "p.png"}) unlink((path_ + "/" + name).c_str());
        rmdir(path_.c_str());
    }
    std::string File(const char* name) const { return path_ + "/" + name; }
    bool made() const { return !path_.empty(); }

  private:
    std::string path_;
};

// The folder is made on the first call and removed at normal exit; an abort skips the destructor
// and leaves it behind.
const PictureFolder& Folder() {
    static const PictureFolder folder;
    return folder;
}

bool Put(const std::string& name, const Bytes& bytes) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) return false;
    // A short write is remembered rather than returned at once, so that the file is still closed.
    // The result of fclose counts as well, because buffered bytes may fail only when they are
    // flushed.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// A file that cannot be opened gives an empty result, the same as an empty file.
Bytes Get(const std::string& name) {
    Bytes bytes;
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) return bytes;
    std::uint8_t buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    std::fclose(file);
    return bytes;
}

// The rows traced after the finished ones: one colour each, so they show where they went.
Bytes TracedRow(int k) {
    // At a width of 8, row 4 is 24 bytes of value 4. Its three channels are equal, so a swap of
    // red and blue can show only in the finished rows.
    return Bytes(3 * static_cast<std::size_t>(CONTINUED_RUN.width), static_cast<std::uint8_t>(k));
}

// A continued file taken to its end, then what it holds checked against what it held.
void ContinueToTheEnd(const std::string& name, const Bytes& before, Continuation c,
                      Faults* faults) {
    const PictureRecord& run = CONTINUED_RUN;
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(run.width);
    // Zero finished lines are allowed, but a full count is not, as nothing would be left to
    // continue. With a height of 6, the values 0 to 5 pass; the row offsets below rely on this.
    if (c.finishedLines < 0 || c.finishedLines >= run.height) {
        faults->push_back("continued after " + std::to_string(c.finishedLines) + " of " +
                          std::to_string(run.height) + " lines");
        return;
    }
    PictureRecord kept = run;
    kept.finishedLines = c.finishedLines;
    // The finished rows as the file holds them, bottom first, blue, green, red.
    std::vector<Bytes> finished;
    // The formats are told apart by address, so this relies on PictureFormatOf returning a
    // reference to the one PNG_FORMAT object.
    const bool png = &PictureFormatOf(name) == &PNG_FORMAT;
    for (int k = 0; k < c.finishedLines; ++k) {
        Bytes row(rowBytes);
        if (png) {
            // The PNG's pixels start with the top row while k counts from the bottom. With 6 rows
            // of 24 bytes, k = 0 starts at byte 120 and k = 5 at byte 0.
            const std::size_t at = rowBytes * static_cast<std::size_t>(run.height - 1 - k);
            if (c.pixels.size() < at + rowBytes) {
                faults->push_back("the PNG's pixels were not kept");
                return;
            }
            // Red and blue change places, so that rows of both formats are held in the same byte
            // order.
            for (std::size_t p = 0; p < rowBytes; p += 3) {
                row[p] = c.pixels[at + p + 2];
                row[p + 1] = c.pixels[at + p + 1];
                row[p + 2] = c.pixels[at + p];
            }
        } else {
            const std::size_t at = TGA_HEADER_SIZE + rowBytes * static_cast<std::size_t>(k);
            if (before.size() < at + rowBytes) {
                faults->push_back("a finished row lies beyond the file's end");
                return;
            }
            // The row comes from the bytes saved before the continuation, so a finished row that
            // the writer damages still shows up as a difference.
            std::copy(before.begin() + static_cast<long>(at),
                      before.begin() + static_cast<long>(at + rowBytes), row.begin());
        }
        finished.push_back(std::move(row));
    }
    PictureStatus status = PictureStatus::Ok;
    // The pixels are moved away here, so the finished rows have to be copied out of them before
    // this call.
    std::unique_ptr<PictureFile> file =
        PictureFormatOf(name).continued(name, kept, std::move(c.pixels), &status);
    if (file == nullptr) return;  // a file that cannot be opened again is told as such
    for (int k = c.finishedLines; k < run.height && status == PictureStatus::Ok; ++k) {
        status = file->WriteRow(TracedRow(k).data());
    }
    // End is called only when each row was written; after a failed row the first condition already
    // decides.
    if (status != PictureStatus::Ok || file->End(run.height) != PictureStatus::Ok) {
        faults->push_back("a continued picture could not be written to its end");
        return;
    }
    // The writer is destroyed before the file is read back, so that nothing it does on closing is
    // missed.
    file.reset();
    // The result: a complete picture of the run's size, the finished rows kept, the rest traced.
    std::vector<Bytes> rows;
    if (png) {
        PngPicture picture;
        if (ReadPng(name, run.width, run.height, &picture) != PngReading::Read ||
            picture.width != run.width || picture.height != run.height) {
            faults->push_back("the continued PNG is no complete picture of the run's size");
            return;
        }
        for (int k = 0; k < run.height; ++k) {
            const std::size_t at = rowBytes * static_cast<std::size_t>(run.height - 1 - k);
            Bytes row(rowBytes);
            for (std::size_t p = 0; p < rowBytes; p += 3) {
                row[p] = picture.rgb[at + p + 2];
                row[p + 1] = picture.rgb[at + p + 1];
                row[p + 2] = picture.rgb[at + p];
            }
            rows.push_back(std::move(row));
        }
    } else {
        const Bytes after = Get(name);
        const TgaHeaderBytes header = TgaHeader(static_cast<std::uint16_t>(run.width),
                                                static_cast<std::uint16_t>(run.height));
        // The exact size is required, so bytes left over from a longer input count as a fault. It
        // is tested first, which keeps the header comparison within the file.
        if (after.size() != TGA_HEADER_SIZE + rowBytes * run.height ||
            !std::equal(header.begin(), header.end(), after.begin())) {
            faults->push_back("the continued TGA is no complete picture of the run's size (" +
                              std::to_string(after.size()) + " bytes)");
            return;
        }
        for (int k = 0; k < run.height; ++k) {
            const auto at = static_cast<long>(TGA_HEADER_SIZE + rowBytes * k);
            rows.emplace_back(after.begin() + at, after.begin() + at + static_cast<long>(rowBytes));
        }
    }
    for (int k = 0; k < run.height; ++k) {
        // With 2 finished lines, rows 0 and 1 must equal the saved ones and row 2 must hold only
        // the value 2. The conditional yields a temporary, which the reference keeps alive for
        // this pass.
        const Bytes& expected = k < c.finishedLines ? finished[k] : TracedRow(k);
        if (rows[k] != expected) {
            faults->push_back("row " + std::to_string(k) + " of the continued picture is not " +
                              (k < c.finishedLines ? "the finished one" : "the traced one"));
            return;
        }
    }
}

}  // namespace

// The run that each picture file is checked against and then continued with; the sizes and offsets
// in the checks follow from it.
const PictureRecord CONTINUED_RUN{"input.sc", 0x0123456789abcdefULL, 8, 6, 1.0, 1, 0};

CheckResult CheckContinueFile(const std::uint8_t* data, std::size_t size) {
    CheckResult result;
    if (!Folder().made()) {
        result.faults.push_back("no folder for the picture files");
        return result;
    }
    // The content picks the file name, and the name picks the format, so input with the signature
    // goes to the PNG code and the rest to the TGA code. The size is tested first, as memcmp would
    // otherwise read past a short input.
    const bool png =
        size >= sizeof PNG_SIGNATURE && std::memcmp(data, PNG_SIGNATURE, sizeof PNG_SIGNATURE) == 0;
    const std::string name = Folder().File(png ? "p.png" : "p.tga");
    const Bytes before(data, data + size);
    if (!Put(name, before)) {
        result.faults.push_back("the picture file could not be made");
        return result;
    }
    Continuation c = CheckContinuation(name, PictureFormatOf(name), CONTINUED_RUN);
    // Refused and complete files must be left byte for byte as they were; only a continued one may
    // change.
    switch (c.verdict) {
        case ContinuationVerdict::Refused:
            if (c.reason.empty()) result.faults.push_back("refused without a reason");
            if (Get(name) != before) result.faults.push_back("a refused file was changed");
            break;
        // The file was put there just above, so the verdict for a missing file is a fault.
        case ContinuationVerdict::Start:
            result.faults.push_back("a file that is there was taken for none");
            break;
        case ContinuationVerdict::Complete:
            result.read = true;
            if (Get(name) != before) result.faults.push_back("a complete file was changed");
            break;
        case ContinuationVerdict::Continue:
            result.read = true;
            ContinueToTheEnd(name, before, std::move(c), &result.faults);
            break;
    }
    unlink(name.c_str());
    return result;
}

CheckResult CheckCommandLine(const std::uint8_t* data, std::size_t size) {
    CheckResult result;
    // The arguments, each ended by a zero byte or the input's end; a command line of the
    // system holds no zero byte inside an argument.
    std::vector<std::string> args = {"lumo"};
    std::string arg;
    // The loop takes one step past the input to end the last argument; i == size is tested first,
    // so data[size] is not read.
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            // Empty arguments between zero bytes are kept, but a final zero byte adds none: "-x",
            // two zero bytes and "-d" give "-x", an empty argument and "-d".
            if (i < size || !arg.empty()) args.push_back(arg);
            arg.clear();
        } else {
            arg.push_back(static_cast<char>(data[i]));
        }
    }
    // The pointers refer into the strings of args, so args must be complete by now and stay
    // unchanged while argv is in use.
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    const CommandLine line = ProcessCommandLine(static_cast<int>(argv.size()), argv.data());
    // A request for the usage text has no settings to check and counts as not read.
    if (line.action == CommandLineAction::Usage) return result;
    const RunSettings& s = line.settings;
    const std::string refusal = CheckSettings(s);
    if (!refusal.empty()) {
        // One line (and the lines of a name that holds line ends); a name is quoted with at
        // most 255 characters and the ellipsis.
        long lineEnds = 1;
        // A refusal may repeat line ends from a quoted name, so each one in the arguments raises
        // the limit: two of them allow three lines.
        for (const std::string& a : args) lineEnds += std::count(a.begin(), a.end(), '\n');
        if (refusal.back() != '\n' || std::count(refusal.begin(), refusal.end(), '\n') > lineEnds) {
            result.faults.push_back("a refusal is not one line: " + refusal.substr(0, 80));
        }
        if (refusal.size() > 400) {
            result.faults.push_back("a refusal of " + std::to_string(refusal.size()) +
                                    " characters");
        }
        return result;
    }
    result.read = true;
    // Faults are collected without returning, so one accepted command line can report several.
    const auto fault = [&](const std::string& what) { result.faults.push_back(what); };
    if (s.width < 1 || s.width > MAX_PICTURE_SIZE || s.height < 1 || s.height > MAX_PICTURE_SIZE) {
        fault("a size out of range was accepted");
    }
    // A NaN makes ordered comparisons false and would slip through a range test, so finiteness is
    // asked for directly.
    if (!std::isfinite(s.aspect)) fault("a non-finite aspect was accepted");
    // Zero is a valid thread count here, whereas the samples below start at 1.
    if (s.threads < 0 || s.threads > MAX_THREADS) fault("a thread count out of range was accepted");
    if (s.samples < 1 || s.samples > MAX_SAMPLES)
        fault("an antialiasing out of range was accepted");
    if (s.sceneName.size() > MAX_NAME_LENGTH || s.outputName.size() > MAX_NAME_LENGTH) {
        fault("a name longer than 255 characters was accepted");
    }
    if (s.continueFile && !s.writeFile) fault("-c was accepted without -o");
    return result;
}
