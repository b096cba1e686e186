/*
 * Turns a list of saved records into one printable job report. jobReportOf() scores each record,
 * sorts the entries by task and side, makes the cover's rows from them and splits these into
 * pages; the records' own pages follow, in the order given. Page numbers go in last, because each
 * footer also tells the total. documentOf() then wraps each page in a painting function, in the
 * same order as the numbering, and saveJobReport() writes the result. The report holds finished
 * text and colours, so painting the cover computes no scores.
 */
#include "results/job_report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "core/action_level.h"
#include "core/score_tables.h"
#include "core/version.h"
#include "record/question_table.h"
#include "results/report_content.h"
#include "results/report_first_page.h"
#include "results/report_photo_page.h"
#include "results/report_primitives.h"
#include "results/report_video_page.h"
#include "widgets/level_colours.h"
#include "widgets/translations.h"

namespace kintora::report {

namespace {

QString tr(const char* text, const char* comment = nullptr) {
    return QCoreApplication::translate("kintora::report", text, comment);
}

// Runs of white space inside the text shrink to one space too, so no line break is left in the
// result; the grouping key in jobReportOf() relies on that.
QString trimmed(const QString& s) { return s.simplified(); }

// The distinct values of one field among the records, in their first order.
QStringList distinct(const std::vector<record::ListedRecord>& records,
                     QString record::Identification::*field) {
    QStringList values;
    for (const record::ListedRecord& r : records) {
        const QString value = trimmed(r.record.identification.*field);
        if (!value.isEmpty() && !values.contains(value)) values << value;
    }
    return values;
}

// The date pattern is itself translated, so a language can change the order of the parts as well
// as the words. An invalid date gives an empty string.
QString dateText(const QDate& date) {
    return date.isValid() ? ui::languageLocale().toString(
                                date, tr("d 'de' MMMM 'de' yyyy", "the assessment's date"))
                          : QString();
}

// A record's place on the cover: its job and task, and its side.
struct Entry {
    // Points into the vector passed to jobReportOf(), so an entry must not outlive that vector.
    const record::ListedRecord* listed;
    std::optional<ScoreReport> scores;
    QString task;  // the workstation and the task, as the row shows them
    QString key;   // what makes two records the same task
};

// Gives the sort its own ranks, independent of the enum's values: right 0, left 1, any other side
// last.
int sideOrder(Side side) { return side == Side::Right ? 0 : side == Side::Left ? 1 : 2; }

}  // namespace

std::optional<Content> contentOfRecord(const record::ListedRecord& listed,
                                       const QDateTime& written) {
    const std::optional<ScoreReport> scores =
        computeScores(listed.record.answers, kintora::scoreTables());
    if (!scores) return std::nullopt;
    // gather() is given the answers, scores, identification and path, but neither the photo nor
    // the video, so these two are copied in afterwards.
    Content c = gather(record::describeAnswers(listed.record.answers), *scores, written,
                       listed.record.identification, listed.path);
    c.photo = listed.record.photo;
    c.video = listed.record.video;
    return c;
}

// Two cover pages, a record with only a first page and one with all three make 2 + 1 + 3 = 6. An
// absent page counts nothing, just as documentOf() adds no painter for it; the two must agree or
// the footers' total is wrong.
int JobReport::pageCount() const {
    int n = int(cover.size());
    for (const Pages& p : records)
        n += int(p.first.has_value()) + int(p.photo.has_value()) + int(p.video.has_value());
    return n;
}

JobReport jobReportOf(const std::vector<record::ListedRecord>& records, const QDateTime& written) {
    JobReport report;
    const bool severalWorkstations =
        distinct(records, &record::Identification::workstation).size() > 1;

    // The cover's rows: the records grouped by task, in the order each task first
    // comes, its right side before its left.
    std::vector<Entry> entries;
    // Maps a task's key to its rank by first appearance.
    std::map<QString, int> taskOrder;
    for (const record::ListedRecord& listed : records) {
        const record::Identification& id = listed.record.identification;
        Entry e{&listed, std::nullopt, {}, {}};
        try {
            e.scores = computeScores(listed.record.answers, kintora::scoreTables());
        } catch (const std::exception&) {
            e.scores.reset();
        }
        QString task = trimmed(id.task);
        if (task.isEmpty()) task = tr("(sin tarea)");
        // The workstation is put before the task only when the records name more than one;
        // otherwise the cover's heading already tells it.
        e.task = severalWorkstations && !trimmed(id.workstation).isEmpty()
                     ? trimmed(id.workstation) + QStringLiteral(" — ") + task
                     : task;
        // Case and spacing do not separate two records of a task. The line break between the
        // fields cannot occur within one, so different fields cannot join into the same key. The
        // raw task goes in, not the placeholder, so records without a task group together when
        // their company and workstation match.
        e.key = (trimmed(id.company) + u'\n' + trimmed(id.workstation) + u'\n' + trimmed(id.task))
                    .toCaseFolded();
        // A key already present keeps its first rank: tasks coming as A, B, A get 0 and 1.
        taskOrder.try_emplace(e.key, int(taskOrder.size()));
        entries.push_back(std::move(e));
    }
    // Stable, so records of the same task and side stay in the order given. For example, B left, A
    // right, B right becomes B right, B left, A right.
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        const int ta = taskOrder.at(a.key), tb = taskOrder.at(b.key);
        if (ta != tb) return ta < tb;
        return sideOrder(a.listed->record.identification.side) <
               sideOrder(b.listed->record.identification.side);
    });
    // Each task's highest total on each side, where both are assessed.
    std::map<QString, std::map<Side, int>> highest;
    for (const Entry& e : entries) {
        const Side side = e.listed->record.identification.side;
        if (!e.scores || side == Side::Unspecified) continue;
        // The entry starts at 0 only when the side is new; a later record of that side finds the
        // earlier maximum. Totals of 4 and then 6 leave 6.
        int& h = highest[e.key].try_emplace(side, 0).first->second;
        h = std::max(h, int(e.scores->grand));
    }

    std::vector<CoverRow> rows;
    for (const Entry& e : entries) {
        const record::Identification& id = e.listed->record.identification;
        CoverRow row;
        row.task = e.task;
        row.side = record::sideText(record::sideWords(id.side).label);
        row.date = id.date.isValid() ? ui::languageLocale().toString(id.date, QLocale::ShortFormat)
                                     : QString();
        if (e.scores) {
            const ScoreReport& s = *e.scores;
            for (int v : {s.postureA, s.postureB, s.scoreC, s.scoreD, s.grand})
                row.scores << QString::number(v);
            // Without a level the text stays empty and the colour invalid, and paintCoverPage()
            // then draws no swatch.
            if (const std::optional<int> level = actionLevel(s.grand)) {
                row.level = QString::number(*level);
                row.levelColour = levelColour(*level);
            }
        } else {
            row.level = tr("sin puntuación");
        }
        // Sides enter the map only when scored and specified, so a size of 2 means that both at()
        // calls below find their key. With right at 6 and left at 4, a right row of 6 gets the
        // mark; the left row does not, nor does a second right row of 5.
        const auto sides = highest.find(e.key);
        if (e.scores && sides != highest.end() && sides->second.size() == 2 &&
            id.side != Side::Unspecified) {
            const int right = sides->second.at(Side::Right), left = sides->second.at(Side::Left);
            const int mine = id.side == Side::Right ? right : left;
            const int other = id.side == Side::Right ? left : right;
            if (right == left)
                row.mark = tr("= lados iguales");
            else if (mine > other && int(e.scores->grand) == mine)
                row.mark = tr("▲ lado más alto");
        }
        rows.push_back(std::move(row));
    }

    // The cover, on as many pages as its rows take.
    CoverPage cover;
    cover.title = tr("Informe de un puesto");
    cover.written = tr("Informe: ") +
                    ui::languageLocale().toString(
                        written, tr("d 'de' MMMM 'de' yyyy, HH:mm", "when the report was written"));
    // The labels are only marked for translation here and are translated in the loop below, which
    // also drops a field that no record fills in.
    const std::pair<const char*, QString> fields[] = {
        {QT_TRANSLATE_NOOP("kintora::report", "Empresa:"),
         distinct(records, &record::Identification::company).join(QStringLiteral(", "))},
        {QT_TRANSLATE_NOOP("kintora::report", "Puesto de trabajo:"),
         distinct(records, &record::Identification::workstation).join(QStringLiteral(", "))},
        {QT_TRANSLATE_NOOP("kintora::report", "Evaluador:"),
         distinct(records, &record::Identification::evaluator).join(QStringLiteral(", "))},
    };
    for (const auto& [label, value] : fields)
        if (!value.isEmpty()) cover.job.push_back({tr(label), value});
    std::vector<QDate> dates;
    for (const record::ListedRecord& r : records)
        if (r.record.identification.date.isValid()) dates.push_back(r.record.identification.date);
    // Only valid dates take part. One day shared by all of them is written once; otherwise the
    // earliest and latest make a range.
    if (!dates.empty()) {
        const auto [lo, hi] = std::minmax_element(dates.begin(), dates.end());
        cover.job.push_back(
            {tr("Fecha:"),
             *lo == *hi ? dateText(*lo) : tr("del %1 al %2").arg(dateText(*lo), dateText(*hi))});
    }
    cover.job.push_back({tr("Evaluaciones:"), QString::number(records.size())});
    cover.tableHeading = tr("Puntuaciones por tarea y lado");
    cover.columns = {tr("Tarea"), tr("Lado"), tr("Fecha"), tr("A"),     tr("B"),
                     tr("C"),     tr("D"),    tr("Total"), tr("Nivel"), QString()};
    cover.legend =
        tr("▲ lado más alto: cuando se evalúan los dos lados de una tarea, el método "
           "toma el de mayor puntuación. Nivel: el nivel de actuación.");
    cover.footer.left = QStringLiteral("Kintora ") + QString::fromLatin1(kintora::kVersion);
    // The test for i == 0 gives an empty list its one cover page. With 27 rows the pages hold 26
    // and 1, the last bound being clamped to the row count. Each page is a copy of the whole
    // cover, so title, fields, column heads and legend repeat.
    for (std::size_t i = 0; i < rows.size() || i == 0; i += kCoverRowsPerPage) {
        CoverPage page = cover;
        page.rows.assign(
            rows.begin() + std::ptrdiff_t(std::min(i, rows.size())),
            rows.begin() + std::ptrdiff_t(std::min(i + kCoverRowsPerPage, rows.size())));
        report.cover.push_back(std::move(page));
        if (rows.empty()) break;
    }

    // Each record's own pages, after the cover.
    for (const record::ListedRecord& listed : records)
        if (const std::optional<Content> content = contentOfRecord(listed, written))
            report.records.push_back(pagesOf(*content));

    // The pages numbered over the whole document.
    const int total = report.pageCount();
    int number = 0;
    // The count goes up with each call, so the calls below must come in the order in which
    // documentOf() adds the pages. The total was taken after both lists were filled.
    auto numbered = [&](Footer& footer) {
        footer.page = tr("página %1 de %2").arg(++number).arg(total);
    };
    for (CoverPage& page : report.cover) numbered(page.footer);
    for (Pages& pages : report.records) {
        if (pages.first) numbered(pages.first->footer);
        if (pages.photo) numbered(pages.photo->footer);
        if (pages.video) numbered(pages.video->footer);
    }
    return report;
}

// The painters hold references into `report`, not copies: it must outlive the returned document
// and stay unchanged until the pages are painted.
PageDocument documentOf(const JobReport& report) {
    PageDocument document;
    document.title = tr("Informe de un puesto");
    for (const CoverPage& cover : report.cover)
        document.pages.push_back([&cover](Page& page) { paintCoverPage(page, cover); });
    for (const Pages& pages : report.records) {
        if (pages.first)
            document.pages.push_back([&pages](Page& page) { paintFirstPage(page, *pages.first); });
        if (pages.photo)
            document.pages.push_back([&pages](Page& page) { paintPhotoPage(page, *pages.photo); });
        if (pages.video)
            document.pages.push_back([&pages](Page& page) { paintVideoPage(page, *pages.video); });
    }
    return document;
}

// Works down the page in millimetres, moving page.y past each block once it is drawn.
void paintCoverPage(Page& page, const CoverPage& c) {
    const QFont title = font(14, true), f = font(9), bold = font(9, true), small = font(8),
                heading = font(10.5, true);
    page.y = 0;
    page.text(0, c.title, title);
    const double titleHeight = page.lineHeight(title);
    // Lowers the small line by the difference in height, so that it ends level with the bottom of
    // the title's line. The text is then right-aligned by subtracting its width from the page's.
    page.y = titleHeight - page.lineHeight(small);
    page.text(kWidth - page.advance(c.written, small), c.written, small, ink::muted());
    page.y = titleHeight + 3;
    // The widest label is measured before anything is drawn, so that all the values start at one
    // left edge.
    double labelWidth = 0;
    for (const Field& field : c.job)
        labelWidth = std::max(labelWidth, page.advance(field.label, f));
    for (const Field& field : c.job) {
        page.text(0, field.label, f);
        page.y += page.wrapped(labelWidth + 2, kWidth, field.value, bold) + 0.8;
    }
    page.y += 3;
    page.text(0, c.tableHeading, heading);
    page.y += page.lineHeight(heading) + 1.5;

    // The columns' left edges, in millimetres: the task, the side, the date, the
    // five scores, the level and the mark.
    const double x[] = {0, 56, 76, 96, 104, 112, 120, 128, 140, 152};
    const double rowHeight = page.lineHeight(f) + 2.2;
    // The limit of 10 is the number of edges in x; a further column would read past the array.
    for (int i = 0; i < c.columns.size() && i < 10; ++i) page.text(x[i], c.columns[i], bold);
    page.y += rowHeight - 1;
    page.rule(page.y - 0.8);
    QFontMetricsF metrics(f, page.painter().device());
    for (const CoverRow& row : c.rows) {
        const QFont& rowFont = row.mark.isEmpty() ? f : bold;
        // The task column is 56 mm wide less a 2 mm gap, so 54 mm. A longer task is cut with an
        // ellipsis instead of wrapped, since every row advances by the same height.
        const double taskWidth = page.mm(x[1] - x[0] - 2);
        page.text(x[0], metrics.elidedText(row.task, Qt::ElideRight, taskWidth), rowFont);
        page.text(x[1], row.side, rowFont);
        page.text(x[2], row.date, f);
        // The five scores take x[3] to x[7]; the last, the total, is bold on every row.
        for (int i = 0; i < row.scores.size() && i < 5; ++i)
            page.text(x[3 + i], row.scores[i], i == 4 ? bold : f);
        // The level's text moves right only when a swatch stands before it, so a row without a
        // score starts its text at the column's edge.
        double levelX = x[8];
        if (row.levelColour.isValid()) {
            page.swatch(levelX, page.lineHeight(f) * 0.8, row.levelColour);
            levelX += page.lineHeight(f) * 0.8 + 1.5;
        }
        page.text(levelX, row.level, bold);
        if (!row.mark.isEmpty()) page.text(x[9], row.mark, bold);
        page.y += rowHeight;
    }
    page.rule(page.y - 0.8);
    page.y += 2;
    page.wrapped(0, kWidth, c.legend, small, ink::muted());
    paintFooter(page, c.footer);
}

// The document made here refers to `report`, which the caller keeps alive until the call returns.
void saveJobReport(const QString& path, const JobReport& report) {
    saveDocument(path, documentOf(report));
}

}  // namespace kintora::report
