/*
 * Turns the texts typed in a limits row, and in the box of the communication alarm, into values or
 * into problems worded with the captions of the table, and turns limits back into texts. A row
 * passes two stages: each cell is parsed alone, and only when all of them stand does the assembled
 * PointLimits go to CheckPointLimits for the rules between cells. Both stages fill the same list
 * of problems and the same flags for each column. Nothing typed is kept between calls.
 */
#include "LimitsRow.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <variant>

namespace {

using Kind = LimitsProblem::Kind;

// The keys of the file, which CheckPointLimits names its problems by.
constexpr const char* kKeys[kLimitsColumns] = {"low", "high", "hysteresis", "delay"};

// The position in kKeys becomes the enum value, so kKeys must keep the order of LimitsColumn. A
// key found in no column gives nothing, which CheckLimitsRow takes as a problem of the whole row.
std::optional<LimitsColumn> ColumnOfKey(const QString& key) {
    for (int k = 0; k < kLimitsColumns; ++k)
        if (key == QLatin1String(kKeys[k])) return LimitsColumn(k);
    return std::nullopt;
}

// Leaves kind and bounds for the caller to set; the text is quoted as typed, blanks included.
LimitsProblem At(int station, int point, LimitsColumn column, const QString& text) {
    return {.station = station,
            .point = point,
            .key = LimitsColumnCaption(column),
            .value = QStringLiteral("“%1”").arg(text)};
}

// Why a text is no limit: too many decimals, beyond what a limit may hold, or no number.
LimitsProblem NoLimit(int station, int point, LimitsColumn column, const QString& text,
                      bool signedValue) {
    LimitsProblem problem = At(station, point, column, text);
    // The group holds only the digits after the point: "1.234" captures "234" and has too many
    // decimals, while "12" and "12." capture nothing and pass on to the range.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch match = number.match(text.trimmed());
    if (!match.hasMatch()) {
        problem.kind = Kind::NotANumber;
    } else if (match.captured(1).size() > 2) {
        problem.kind = Kind::TooManyDecimals;
    } else {
        // Reached by a well-formed number that the caller refused all the same. "-1.5" typed as a
        // hysteresis lands here, with 0 as the lower bound because signedValue is false.
        problem.kind = Kind::OutOfRange;
        problem.low = signedValue ? -LimitRange::kLimitBound : 0;
        problem.high = LimitRange::kLimitBound;
        problem.inHundredths = true;
    }
    return problem;
}

// A whole number from low to high, or why the text is none.
std::variant<int, LimitsProblem> Whole(const QString& text, int low, int high,
                                       LimitsProblem problem) {
    // Nine digits fit an int, so toInt below cannot overflow; a longer run of digits is answered
    // as NotANumber.
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch()) {
        problem.kind = Kind::NotANumber;
        return problem;
    }
    const int value = trimmed.toInt();
    if (value < low || value > high) {
        problem.kind = Kind::OutOfRange;
        problem.low = low;
        problem.high = high;
        return problem;
    }
    return value;
}

}  // namespace

// Cells holding only blanks count as empty, as they do in the checks of the single cells.
bool LimitsRowText::empty() const {
    return std::all_of(cells.begin(), cells.end(),
                       [](const QString& cell) { return cell.trimmed().isEmpty(); });
}

QString LimitsColumnCaption(LimitsColumn column) {
    switch (column) {
        case LimitsColumn::Low:
            return QCoreApplication::translate("LimitsTable", "下限");
        case LimitsColumn::High:
            return QCoreApplication::translate("LimitsTable", "上限");
        case LimitsColumn::Hysteresis:
            return QCoreApplication::translate("LimitsTable", "回差");
        case LimitsColumn::Delay:
            return QCoreApplication::translate("LimitsTable", "延时（次）");
    }
    return {};
}

// An empty row and a faulty row both come back without limits; only ok() tells them apart.
LimitsRowCheck CheckLimitsRow(int station, int point, const LimitsRowText& text) {
    LimitsRowCheck check;
    if (text.empty()) return check;
    // Sets the flag and the problem together, so that a coloured box has its reason in the list.
    const auto fail = [&](LimitsColumn column, LimitsProblem problem) {
        check.bad[size_t(column)] = true;
        check.problems.push_back(std::move(problem));
    };
    // A cell left empty skips its assignment below, so the defaults of PointLimits stand for it.
    PointLimits limits;
    for (const LimitsColumn column : {LimitsColumn::Low, LimitsColumn::High}) {
        const QString& cell = text.at(column);
        if (cell.trimmed().isEmpty()) continue;
        const std::optional<qint32> limit = LimitFromText(cell);
        if (!limit) {
            fail(column, NoLimit(station, point, column, cell, true));
            // Goes on to the next cell, so one pass reports each cell that cannot be parsed.
            continue;
        }
        (column == LimitsColumn::Low ? limits.low : limits.high) = limit;
    }
    if (const QString& cell = text.at(LimitsColumn::Hysteresis); !cell.trimmed().isEmpty()) {
        const std::optional<qint32> hysteresis = LimitFromText(cell);
        // LimitFromText reads signed values, so a negative hysteresis parses and has to be refused
        // here.
        if (!hysteresis || *hysteresis < 0) {
            fail(LimitsColumn::Hysteresis,
                 NoLimit(station, point, LimitsColumn::Hysteresis, cell, false));
        } else {
            limits.hysteresis = *hysteresis;
        }
    }
    if (const QString& cell = text.at(LimitsColumn::Delay); !cell.trimmed().isEmpty()) {
        const auto delay = Whole(cell, 0, LimitRange::kLongestDelay,
                                 At(station, point, LimitsColumn::Delay, cell));
        if (const auto* problem = std::get_if<LimitsProblem>(&delay)) {
            fail(LimitsColumn::Delay, *problem);
        } else {
            limits.delay = std::get<int>(delay);
        }
    }
    // With a cell refused, limits holds a default in its place, and comparing the cells would
    // report problems that nobody typed.
    if (!check.ok()) return check;
    // Taken by value, because the key is replaced by its caption and the problem is then moved
    // into the result.
    for (LimitsProblem problem : CheckPointLimits(station, point, limits)) {
        if (const auto column = ColumnOfKey(problem.key)) {
            check.bad[size_t(*column)] = true;
            problem.key = LimitsColumnCaption(*column);
        } else {
            // A low above its high, or a hysteresis wider than the band: the row's whole
            // reason lies in its limits.
            check.bad[size_t(LimitsColumn::Low)] = true;
            check.bad[size_t(LimitsColumn::High)] = true;
            if (problem.kind == Kind::HysteresisTooWide)
                check.bad[size_t(LimitsColumn::Hysteresis)] = true;
        }
        check.problems.push_back(std::move(problem));
    }
    // Set last, so limits and problems are never both present.
    if (check.ok()) check.limits = limits;
    return check;
}

// Hysteresis and delay are written even at their defaults. The text of the delay keeps the row of
// a watched point without low or high from being empty, which CheckLimitsRow would read back as
// not watched.
LimitsRowText LimitsRowTexts(const PointLimits* limits) {
    LimitsRowText text;
    if (!limits) return text;
    if (limits->low) text.cells[size_t(LimitsColumn::Low)] = LimitText(*limits->low);
    if (limits->high) text.cells[size_t(LimitsColumn::High)] = LimitText(*limits->high);
    text.cells[size_t(LimitsColumn::Hysteresis)] = LimitText(limits->hysteresis);
    text.cells[size_t(LimitsColumn::Delay)] = QString::number(limits->delay);
    return text;
}

CommsAfterCheck CheckCommsAfter(int station, const QString& text) {
    CommsAfterCheck check;
    if (text.trimmed().isEmpty()) return check;
    // The problem is handed over with its names filled in; Whole adds the kind and the bounds, or
    // drops it when the number stands.
    const auto count = Whole(text, LimitRange::kFewestCommsReads, LimitRange::kMostCommsReads,
                             {.station = station,
                              .key = QCoreApplication::translate("LimitsTable", "通讯中断次数"),
                              .value = QStringLiteral("“%1”").arg(text)});
    if (const auto* problem = std::get_if<LimitsProblem>(&count)) {
        check.problem = *problem;
    } else {
        check.commsAfter = std::get<int>(count);
    }
    return check;
}
