/*
 * Reads files under strict limits and parses JSON with errors that point to a place in the text.
 * readJson goes through read and readIfPresent for the bytes, then hands them to parseJson, where
 * tooDeep scans the raw text before nlohmann's parser runs. Refusals leave as an InputFileError
 * whose kind tells callers what went wrong, and parser messages are trimmed and escaped on the
 * way.
 */
#include "engine/io/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/io/Descriptor.h"

namespace mf {
namespace fs = std::filesystem;

namespace {

using Kind = InputFileError::Kind;

[[noreturn]] void refuse(Kind kind, const fs::path& file, const std::string& what) {
    throw InputFileError(kind, file.string() + ": " + what);
}

struct Place {
    size_t line = 1;
    size_t column = 1;
};

Place placeOf(const std::string& text, size_t offset) {
    Place place;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}

std::string at(const std::string& label, const std::string& text, size_t offset) {
    Place place = placeOf(text, offset);
    return label + ": not valid JSON at line " + std::to_string(place.line) + ", column " +
           std::to_string(place.column) + ": ";
}

// Where brackets first nest deeper than the limit, outside strings; nothing when they never do.
std::optional<size_t> tooDeep(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 100, the offset of the 101st open bracket is returned. Bracket kinds
            // are not matched against each other here; the parser reports a mismatch.
            if (++depth > limit) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

// nlohmann's words for a syntax error, without its prefix and without the token it last
// read (which may be any length and any bytes).
std::string syntaxProblem(const std::string& message) {
    std::string what = message;
    if (!what.empty() && what[0] == '[' && what.find("] ") != std::string::npos)
        what = what.substr(what.find("] ") + 2);
    // The caller puts its own line and column in front, so the parser's position is cut off up to
    // the colon after it.
    const size_t column = what.find("column ");
    if (column != std::string::npos) {
        const size_t colon = what.find(": ", column);
        if (colon != std::string::npos) what = what.substr(colon + 2);
    }
    const size_t lastRead = what.find("; last read: ");
    if (lastRead == std::string::npos) return excerpt(what, 120);
    // Searched from the end, because the token being dropped may itself contain these words.
    const size_t expected = what.rfind("; expected ");
    std::string kept = what.substr(0, lastRead);
    if (expected != std::string::npos && expected > lastRead) kept += what.substr(expected);
    return excerpt(kept, 120);
}

}  // namespace

std::string excerpt(std::string_view text, size_t limit) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The limit counts input bytes, not printed ones: with limit 2, the bytes a, newline, b
        // become a\x0a... although the escape alone prints four characters.
        if (i == limit) return out + "...";
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte >= 0x7f) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

std::optional<std::string> InputFile::readIfPresent(const fs::path& file, size_t maxBytes) {
    // Non-blocking, so a FIFO at the path cannot hold us: it is refused by fstat below.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        // Just this error means absent. Others, such as denied permission, throw, so a caller
        // cannot take an unreadable file for a first start.
        if (error == ENOENT) return std::nullopt;
        refuse(Kind::Unreadable, file, std::string("cannot be opened (") + std::strerror(error) + ")");
    }
    // Owns the descriptor from here on, so the throws below close it too.
    const Descriptor in(fd);
    struct stat info {};
    if (::fstat(in.get(), &info) != 0)
        refuse(Kind::Unreadable, file, std::string("cannot be read (") + std::strerror(errno) + ")");
    if (!S_ISREG(info.st_mode))
        refuse(Kind::NotRegular, file,
               S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file");
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
        refuse(Kind::TooLarge, file,
               "is " + std::to_string(info.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
                   " allowed");
    }
    std::string text;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(in.get(), chunk, sizeof chunk);
        if (got < 0) {
            // A signal interrupted the read before it delivered bytes, so it is simply repeated.
            if (errno == EINTR) continue;
            refuse(Kind::Unreadable, file, std::string("cannot be read (") + std::strerror(errno) + ")");
        }
        if (got == 0) return text;
        // The size can change under us: the cap holds for what is read, too.
        if (text.size() + static_cast<size_t>(got) > maxBytes)
            refuse(Kind::TooLarge, file, "grew past the " + std::to_string(maxBytes) + " bytes allowed");
        text.append(chunk, static_cast<size_t>(got));
    }
}

std::string InputFile::read(const fs::path& file, size_t maxBytes) {
    std::optional<std::string> text = readIfPresent(file, maxBytes);
    // Absence becomes an error here, for callers that need the file to exist.
    if (!text) refuse(Kind::Missing, file, "no such file");
    return std::move(*text);
}

nlohmann::json InputFile::parseJson(const std::string& text, const std::string& label,
                                    const nlohmann::json::parser_callback_t& callback) {
    if (std::optional<size_t> deep = tooDeep(text, kMaxJsonDepth)) {
        throw InputFileError(Kind::BadText, at(label, text, *deep) + "nested more than " +
                                                std::to_string(kMaxJsonDepth) + " deep");
    }
    try {
        return nlohmann::json::parse(text, callback);
    } catch (const nlohmann::json::parse_error& error) {
        // nlohmann counts bytes from 1, while at() takes an offset from 0: byte 5 becomes offset
        // 4. A byte of 0 stays 0 instead of wrapping round to a huge offset.
        const size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        throw InputFileError(Kind::BadText, at(label, text, offset) + syntaxProblem(error.what()));
    } catch (const nlohmann::json::exception& error) {  // e.g. a number too large for a double
        // These exceptions carry no byte position, so the message gives the label alone.
        throw InputFileError(Kind::BadText, label + ": not valid JSON: " + syntaxProblem(error.what()));
    }
}

nlohmann::json InputFile::readJson(const fs::path& file, size_t maxBytes) {
    return parseJson(read(file, maxBytes), file.string());
}

}  // namespace mf
