#pragma once
// Who owns each byte of the 512-byte parameter image: a field of a table, a special case, the
// loader and packer frame (check byte, language, serial number), or nobody (a carried byte,
// which a write sends back as it was received). checkImageLayout() proves the tables sound:
// every field inside the image, no two owners on one byte, every byte owned or carried, every
// row's variable of the kind the row needs.
#include <QString>
#include <QStringList>
#include <array>
#include <span>

struct ByteRange {
    int first;
    int last;
};

// Bytes no field covers, sent back as received. 177 and 179 are read by the loaders for
// nothing and belong here too.
std::span<const ByteRange> carriedRanges();
// Bytes the loader and packer handle themselves: 4 (check byte), 193 (language),
// 212-219 (serial number).
std::span<const ByteRange> frameRanges();

enum class ByteOwner { None, Field, BitField, Special, Frame, Carried };

struct ByteUse {
    ByteOwner owner = ByteOwner::None;
    QString name;       // variable, special or range name
    int bitsUsed = 0;   // BitField: union of the rows' masks
};

// The owner of every byte, as the tables declare it (the first owner where two clash).
std::array<ByteUse, 512> imageByteMap();

struct FieldTable;

// Empty when the tables are sound; otherwise one line per problem.
QStringList checkImageLayout();
// The same for a given list of tables (the program's: allFieldTables()).
QStringList checkImageLayout(std::span<const FieldTable* const> tables);
