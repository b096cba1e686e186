// Printing a report in a test: a print dialog that prints to a PDF file, as
// "Imprimir a un archivo" does, and the report's text without the moment it was
// written.
#pragma once

#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QString>

#include "results/report_output.h"

namespace kintora::test {

// A report's text without the moment it was written, which differs from one
// report to the next.
inline QString withoutWhen(const QString& text) {
    static const QRegularExpression when(QStringLiteral("Informe: [^,]*, \\d\\d:\\d\\d"));
    return QString(text).remove(when);
}

// What the printer held when the dialog was asked: the file "print to a file"
// proposes, and the job's name.
struct Proposed {
    QString file, jobName;
};

// A print dialog that prints to the PDF file `path` on an A4 page, counting in
// `asked` the times it is asked, from `expectedParent`.
inline report::ReportOutput::PrintDialog printTo(const QString& path, int& asked,
                                                 QWidget* expectedParent,
                                                 Proposed* proposed = nullptr) {
    return [&asked, path, expectedParent, proposed](QPrinter& printer, QWidget* parent) {
        ++asked;
        if (proposed) *proposed = {printer.outputFileName(), printer.docName()};
        EXPECT_EQ(parent, expectedParent);
        EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
}

}  // namespace kintora::test
