// The program's English texts, installed for as long as the object lives, over
// whatever language the test run chose: for tests that look at the English
// windows in a run that is otherwise Spanish.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace kintora::test {

class EnglishTexts {
public:
    EnglishTexts() {
        loaded_ = translator_.load(QStringLiteral(":/i18n/kintora_en.qm")) &&
                  QCoreApplication::installTranslator(&translator_);
    }
    ~EnglishTexts() { QCoreApplication::removeTranslator(&translator_); }
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;

    // Whether the English texts are in place (the translations are built in).
    bool loaded() const { return loaded_; }

private:
    QTranslator translator_;
    bool loaded_ = false;
};

}  // namespace kintora::test
