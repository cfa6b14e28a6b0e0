#pragma once
// The statistics kit: what every query, summary and drill-down window of the
// statistics is configured from. A window states its statement, its tree, its
// columns and its commands; the kit does the rest the same way everywhere.
//
// A summary window (TSellOrderClientSumForm is the example):
//
//   TXxxSumForm::TXxxSumForm(QWidget* owner)
//       : TQZDForm(owner),                                  // or TQZAnalyzeForm
//         Summary(*this, Panel1, Query, DS,
//                 {.tree = qz::codetree::clientRegions(), .nodeColumn = "CLIENT_REGION_ID", .nodeAlias = "A",
//                  .layoutForm = "XxxSumForm", .layoutTable = "SYS_..._TABLE",
//                  .findCaption = "...", .findTable = "QZ_..._TABLE"},
//                 {"SELECT <keys>, COUNT(..) AS .., SUM(..) AS .. FROM .. WHERE <join>",
//                  " GROUP BY <keys>", {{"KEY_FIELD", "B.KEY_COLUMN"}, ...}})
//   FormCreate: FillMainClientArea(); TQZDForm::FormCreate(); TreeList.Prepare();
//               SeedAtCreation(db, "TXxxSumForm");  read the definitions;
//               StatColumns built = ...(ColumnBuilder over the rows);
//               Columns = built.fields; PrintFields = built.prints; Summary.Sort = built.sort;
//               hand Columns to Query, grid and find dialog; TreeList.BuildTree(root caption)
//   FormShow:   Summary.FirstFind(); Summary.Open();
//   find (F10): if (Summary.TakeFind()) Summary.Open();
//   print:      ShowSummaryPrint(Rights, *Query, *DBGrid1, {index, caption, sheet, PrintFields});
//               .footed = totalsUnder({...}): the columns its Excel export totals
//   client card: ShowRowClientCard(this, button, *Query, clientRows, "...没有客户资料");
//   drill-down: the drill-down window's TStatDrillDown gets Summary.DrillDown() as its
//               Source, its Select and Sort; its step buttons call Drill.Step(...).
//
// The pieces:
// - StatCondition.h: the condition value (find, tree node, grouping keys) as SQL
//   with bound values, shared by a summary, its drill-downs and its prints.
// - StatSummary.h: the summary shape on the tree-list shape; first find and the
//   no-data state that runs nothing; the print with Excel footers (the line
//   lists' in every case); the client card.
// - StatDrillDown.h: the drill-down base, over the opener's data set;
//   StatLinesForm.h the frame of a drill-down list of bill lines.
// - StatClientSumForm.h: the window shape of the summaries per client (orders,
//   deliveries, receipts): a window states its names, statement, columns and drill-down.
// - StatTypeSummary.h: the per-type result of a summary, one grouped
//   statement per type of the tree, gathered in memory.
// - StatSort.h: the sort question, asked once per find (and its three-way form),
//   and the full order of a summary's rows (the sort, then its grouping keys).
// - StatColumns.h: the one builder from definition rows to columns, prints,
//   sort choices and Excel columns; OrderStatColumns.h the order-header rules.
// - StatTint.h: the status tint of order rows.
// - StatSeeding.h: which window seeds which empty definition table, and when.
// - StatProductCard.h: the product card of a row, behind its program's browse right.
#include "OrderStatColumns.h"
#include "StatColumns.h"
#include "StatCondition.h"
#include "StatDrillDown.h"
#include "StatLinesForm.h"
#include "StatProductCard.h"
#include "StatSeeding.h"
#include "StatSort.h"
#include "StatSummary.h"
#include "StatTint.h"
#include "StatTypeSummary.h"
