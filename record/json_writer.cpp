/*
 * Builds JSON text by appending to one buffer. Each value, object or array first passes through
 * item(), which writes the comma, the line break, the indentation and the key; the caller then
 * adds the value. The depth, the stack of closing brackets and the first-item flag carry the
 * layout between calls, so each begin needs its end() in nesting order.
 */
#include "record/json_writer.h"

#include <QLocale>
#include <cstdio>

namespace kintora::record {

void JsonWriter::begin(const char* key) {
    item(key);
    out_ += '{';
    closers_ += '}';
    ++depth_;
    first_ = true;
}

void JsonWriter::beginArray(const char* key) {
    item(key);
    out_ += '[';
    closers_ += ']';
    ++depth_;
    first_ = true;
}

// Needs something open. The depth drops first so that the bracket lines up with its opener's line;
// an empty container skips the break and gives "{}" or "[]".
void JsonWriter::end() {
    --depth_;
    if (!first_) newline();
    out_ += closers_.back();
    closers_.chop(1);
    // The container just closed was itself an item of its parent, so the next one there needs a
    // comma.
    first_ = false;
    if (depth_ == 0) out_ += '\n';
}

void JsonWriter::text(const char* key, const QString& value) {
    item(key);
    quoted(value.toUtf8());
}

void JsonWriter::number(const char* key, qint64 value) {
    item(key);
    out_ += QByteArray::number(value);
}

void JsonWriter::boolean(const char* key, bool value) {
    item(key);
    out_ += value ? "true" : "false";
}

void JsonWriter::null(const char* key) {
    item(key);
    out_ += "null";
}

// The value must be finite, as JSON has no spelling for infinity or NaN.
void JsonWriter::real(const char* key, double value) {
    item(key);
    out_ += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

void JsonWriter::row(const char* key, std::initializer_list<double> values) {
    item(key);
    out_ += '[';
    // A flag of its own, since first_ tracks the enclosing container.
    bool first = true;
    for (double value : values) {
        if (!first) out_ += ", ";
        first = false;
        out_ += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
    }
    out_ += ']';
}

void JsonWriter::ascii(const char* key, const QByteArray& value) {
    item(key);
    out_.reserve(out_.size() + value.size() + 2);
    out_ += '"';
    out_ += value;
    out_ += '"';
}

void JsonWriter::newline() {
    out_ += '\n';
    out_.append(depth_ * 4, ' ');
}

void JsonWriter::item(const char* key) {
    // The outermost value has no comma, indentation or key, even if a key was passed.
    if (depth_ == 0) return;
    if (!first_) out_ += ',';
    first_ = false;
    newline();
    if (!key) return;  // an array's element
    quoted(key);
    out_ += ": ";
}

// A JSON string: the UTF-8 bytes as they are, save the quote, the backslash, the
// control characters and U+FEFF. Written raw at a string's start, U+FEFF would be
// read back as a byte-order mark and dropped, so it is always escaped.
void JsonWriter::quoted(const QByteArray& utf8) {
    out_ += '"';
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters below.
        const auto u = static_cast<unsigned char>(c);
        if (u == 0xEF && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0xBB &&
            static_cast<unsigned char>(utf8[i + 2]) == 0xBF) {
            out_ += "\\ufeff";
            // Two bytes here and one from the loop skip all three of U+FEFF.
            i += 2;
            continue;
        }
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\f':
                out_ += "\\f";
                break;
            default:
                if (u < 0x20 || u == 0x7F) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
                    out_ += escaped;
                } else {
                    out_ += c;
                }
        }
    }
    out_ += '"';
}

}  // namespace kintora::record
