/*
 * Exports catalogue rows as an Excel workbook through a separately loaded module.
 * saveSpreadsheet() loads the module, converts the rows with spreadsheetOf(), has the module write
 * a temporary file, reads that back and writes its bytes to the chosen path. Each step that fails
 * ends in one exception whose message names the target file and the reason, while technical
 * details from the module go to the log. The target is touched only in the last step.
 */
#include "results/records_spreadsheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <stdexcept>

#include "core/module_loader.h"
#include "files/whole_file.h"
#include "widgets/level_colours.h"

namespace kintora::report {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("kintora::report", text); }

// The largest workbook read back from its temporary file.
constexpr qint64 kMaxWorkbookSize = qint64(1) << 30;

// Names the full path where the module is expected, so that the message tells which file to look
// for.
QString moduleUnavailable(const ModuleError& error) {
    const QString file = QDir::toNativeSeparators(
        QDir(QString::fromStdString(moduleFolder()))
            .filePath(QString::fromStdString(moduleFileName(xlsx::Interface::kModuleName))));
    switch (error.kind()) {
        case ModuleError::Kind::Missing:
            return tr("falta el módulo de hojas de cálculo %1").arg(file);
        case ModuleError::Kind::Unloadable:
            return tr("el módulo de hojas de cálculo %1 no se puede cargar").arg(file);
        case ModuleError::Kind::NotAModule:
            return tr("%1 no es un módulo de hojas de cálculo de Kintora").arg(file);
        case ModuleError::Kind::WrongVersion:
            return tr("el módulo de hojas de cálculo %1 es de otra versión de Kintora").arg(file);
    }
    return {};
}

// None gives an empty text; the caller asks for a reason only after a failure. `folder` appears
// only in the two messages about the temporary file.
QString failureText(xlsx::Failure failure, const QString& folder) {
    switch (failure) {
        case xlsx::Failure::None:
            break;
        case xlsx::Failure::Memory:
            return tr("no hay memoria suficiente");
        case xlsx::Failure::CreateFile:
            return tr("no se pudo crear el archivo temporal en %1").arg(folder);
        case xlsx::Failure::WriteFile:
            return tr("no se pudo escribir el archivo temporal en %1 (¿está lleno el disco?)")
                .arg(folder);
        case xlsx::Failure::InvalidData:
            return tr("los datos no caben en una hoja de cálculo");
    }
    return {};
}

std::string utf8(const QString& s) { return s.toStdString(); }

}  // namespace

xlsx::Table spreadsheetOf(const catalog::Table& table) {
    xlsx::Table sheet;
    sheet.sheetName = utf8(QCoreApplication::translate("kintora::report", "Evaluaciones"));
    for (const QString& column : table.titles) sheet.header.push_back(utf8(column));
    for (const std::vector<catalog::Cell>& row : table.rows) {
        std::vector<xlsx::Cell> cells;
        for (std::size_t c = 0; c < row.size(); ++c) {
            xlsx::Cell cell{utf8(row[c].text), row[c].number, std::nullopt};
            // Only a number in the action level column can colour its cell, and a number with no
            // look leaves it unfilled. The mask drops the alpha byte: 0xFFFFD600 becomes 0xFFD600.
            if (int(c) == table.actionLevelColumn && row[c].number)
                if (const ui::LevelLook* look = ui::levelLook(int(*row[c].number)))
                    cell.fill = std::uint32_t(look->colour & 0xFFFFFF);
            cells.push_back(std::move(cell));
        }
        sheet.rows.push_back(std::move(cells));
    }
    return sheet;
}

void saveSpreadsheet(const QString& path, const std::vector<const catalog::Row*>& rows) {
    // Throws on every call, so the code after a failed check is not reached; this is why `module`
    // cannot be null once the loading block has passed.
    auto fail = [&](const QString& reason) {
        throw std::runtime_error(tr("No se pudo guardar la hoja de cálculo \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(path), reason)
                                     .toStdString());
    };
    const xlsx::Interface* module = nullptr;
    try {
        module = &kintora::module<xlsx::Interface>();
    } catch (const ModuleError& e) {
        qWarning("%s", e.what());
        fail(moduleUnavailable(e));
    }
    const xlsx::Table sheet = spreadsheetOf(catalog::tableOf(rows));
    // The library writes a file: it writes one in a folder of its own, which is
    // then read back and written at `path` whole or not at all.
    QTemporaryDir scratch(QDir(QDir::tempPath()).filePath(QStringLiteral("kintora-XXXXXX")));
    // Messages name the general temporary folder, because the scratch folder inside it may not
    // have been created. The scratch folder is removed with its contents when the function ends,
    // by return or by exception.
    const QString folder = QDir::toNativeSeparators(QDir::tempPath());
    if (!scratch.isValid()) fail(failureText(xlsx::Failure::CreateFile, folder));
    const QString workbook = scratch.filePath(QStringLiteral("hoja.xlsx"));
    std::string detail;
    const xlsx::Failure failure =
        module->write(sheet, QFile::encodeName(workbook).constData(), &detail);
    if (failure != xlsx::Failure::None) {
        qWarning("libxlsxwriter: %s", detail.c_str());
        fail(failureText(failure, folder));
    }
    // The limit is 2^30 bytes, 1 GiB. A larger workbook gets the same message as data the module
    // refuses; other read failures give their own reason.
    const files::WholeFile written = files::readWholeFile(workbook, kMaxWorkbookSize);
    if (!written.read())
        fail(written.tooLarge ? tr("los datos no caben en una hoja de cálculo")
                              : files::readFailureReason(written.failure, written.error));
    // An empty reason means that the file was written.
    if (const QString reason = files::writeWholeFile(path, written.bytes); !reason.isEmpty())
        fail(reason);
}

}  // namespace kintora::report
