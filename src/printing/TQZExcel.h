#pragma once
// Export of a data set to an Excel workbook: optional label/value lines, the
// column titles, the records (optionally numbered under "序号") and values
// under them (each under the column of its entry), written as an .xlsx file
// where the user chooses to save it and offered to open with the associated
// program. Numbers are number cells rounded to the decimals of their kind;
// the data set stays on the record it stood on.
#include "QZDataSet.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

// One column (field name, title) or one label/value line (value, label).
struct TExcelFieldName {
    QString FieldName;
    QString Caption;
};
using TExcelFieldArray = std::vector<TExcelFieldName>;

class TQZExcel : public QObject {
    Q_OBJECT
public:
    explicit TQZExcel(QObject* owner = nullptr);
    ~TQZExcel() override;

    QPointer<qz::DataSet> DataSet;
    QString ReportName; // the worksheet's name
    bool ID = false;    // a first column "序号"

    // Asks where to save (the report's name in the documents folder), writes
    // the workbook there, offers to open it; every outcome is told to the user.
    void ExportToExcel(const TExcelFieldArray& columns, const TExcelFieldArray& header,
                       const TExcelFieldArray& footer);

    // The workbook of the last export (empty before one was written).
    QString LastFile() const { return lastFile_; }

    // Exports of more rows than this show the progress window.
    static constexpr int kProgressRows = 2000;

    // What opens a written workbook; the default asks the desktop for the
    // associated program. Returns false when nothing could open it.
    using Opener = std::function<bool(const QString& file)>;
    static void SetOpener(Opener opener); // empty: the default
    static bool OpenFile(const QString& file);

    // The text rule: values of more than 10 bytes (GB), and of 9 or 10 bytes
    // without a ".", are written as text so that Excel keeps them as typed.
    static bool KeepsAsText(const QString& value);

private:
    QString lastFile_;
};
