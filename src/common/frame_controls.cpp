/*
 * Builds one row per control from the declaration macro, in enum order, so a control's index is
 * also its row; the name lookups scan the rows in that order.
 */
#include "common/frame_controls.h"

namespace {
struct ControlRow {
    const char16_t* name;
    CtlKind kind;
    std::optional<Ctl> holder;
};

// The empty holder that the macro's Top column expands to.
constexpr std::optional<Ctl> Top;
using enum Ctl;   // the holder column names controls as the declaration writes them

#define LORVEX_ROW(name, kind, holder) {u"" #name, CtlKind::kind, holder},
constexpr ControlRow Rows[] = {LORVEX_MAIN_WINDOW_CONTROLS(LORVEX_ROW, LORVEX_ROW)};
#undef LORVEX_ROW
static_assert(std::size(Rows) == CtlCount);

const ControlRow& row(Ctl c) { return Rows[indexOf(c)]; }
}

QString ctlName(Ctl c) { return QString::fromUtf16(row(c).name); }

QString fieldName(Fld f) { return ctlName(fieldControl(f)); }

CtlKind ctlKind(Ctl c) { return row(c).kind; }

std::optional<Ctl> ctlHolder(Ctl c) { return row(c).holder; }

std::optional<Ctl> ctlByName(QStringView name)
{
    for (Ctl c : AllControls)
        if (name == QStringView(row(c).name))
            return c;
    return std::nullopt;
}

// A field shares its control's name, so the name in its control's row is compared.
std::optional<Fld> fieldByName(QStringView name)
{
    for (Fld f : AllFields)
        if (name == QStringView(row(fieldControl(f)).name))
            return f;
    return std::nullopt;
}
