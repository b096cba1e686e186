// A JSON writer for the one shape of the record file: objects of scalars and
// arrays (of objects, or of rows of numbers on one line), indented by four spaces, keys in the
// order written, so that the same values always give the same bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <initializer_list>

namespace kintora::record {

class JsonWriter {
public:
    JsonWriter() { out_.reserve(2048); }

    // Opens an object: the whole text's with no key, else one under `key`.
    void begin(const char* key = nullptr);
    // Opens an array under `key` (none for one inside an array).
    void beginArray(const char* key = nullptr);
    // Closes the object or array opened last; the whole text's ends with a line end.
    void end();
    void text(const char* key, const QString& value);
    void number(const char* key, qint64 value);
    void boolean(const char* key, bool value);
    void null(const char* key);
    // A number in the shortest form that reads back as the same double.
    void real(const char* key, double value);
    // An array of numbers on one line ("[0, 1.5, 3]"), each as real() writes it.
    void row(const char* key, std::initializer_list<double> values);
    // Text known to need no escaping (base64), written as it is.
    void ascii(const char* key, const QByteArray& value);

    QByteArray take() { return std::move(out_); }

private:
    void newline();
    void item(const char* key);
    void quoted(const QByteArray& utf8);

    QByteArray out_;
    int depth_ = 0;
    // The closing brackets of what is open, the innermost last.
    QByteArray closers_;
    bool first_ = true;
};

}  // namespace kintora::record
