// A JSON writer for the one shape of the record file: objects of scalars,
// indented by four spaces, keys in the order written, so that the same values
// always give the same bytes.
#pragma once

#include <QByteArray>
#include <QString>

namespace kintora::record {

class JsonWriter {
public:
    JsonWriter() { out_.reserve(2048); }

    // Opens an object: the whole text's with no key, else one under `key`.
    void begin(const char* key = nullptr);
    // Closes the object opened last; the whole text's ends with a line end.
    void end();
    void text(const char* key, const QString& value);
    void number(const char* key, qint64 value);
    void boolean(const char* key, bool value);
    void null(const char* key);
    // A number in the shortest form that reads back as the same double.
    void real(const char* key, double value);
    // Text known to need no escaping (base64), written as it is.
    void ascii(const char* key, const QByteArray& value);

    QByteArray take() { return std::move(out_); }

private:
    void newline();
    void item(const char* key);
    void quoted(const QByteArray& utf8);

    QByteArray out_;
    int depth_ = 0;
    bool first_ = true;
};

}  // namespace kintora::record
