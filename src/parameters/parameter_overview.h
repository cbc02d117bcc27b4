#pragma once
// The raw byte overview's cells: a grid of 20 rows and 27 columns, counted column by column;
// cell n shows byte n of the last parameter reply as "n: value" (the reply's two header bytes
// first, so image byte i stands in cell i + 2). Cells past the reply stay empty.
#include <QByteArray>
#include <QString>

constexpr int OverviewRows = 20;
constexpr int OverviewColumns = 27;
constexpr int OverviewFilledCells = 514;

constexpr int overviewCellNumber(int row, int column) { return OverviewRows * column + row; }

// Text of cell n for the given reply ("" past 513 or past the reply's end).
QString overviewCellText(int n, const QByteArray& reply);
