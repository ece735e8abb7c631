#include "core/solve_line.h"

#include <optional>
#include <string>

#include "core/convert.h"
#include "runtime/faults.h"
#include "runtime/report.h"

namespace core {
namespace {

// Reads and stores one text; false, and `into` untouched, when it is no
// number.
bool ReadOne(std::string_view text, char decimalSeparator, float& into) {
    const std::optional<float> value = ParseStored(text, decimalSeparator);
    if (!value) return false;
    into = *value;
    return true;
}

std::string_view TextOf(Field field, std::string_view a, std::string_view b, std::string_view c) {
    switch (field) {
        case Field::A:
            return a;
        case Field::B:
            return b;
        case Field::C:
            break;
    }
    return c;
}

// The coefficients, or the first text that is no number.
struct ReadResult {
    Coefficients coefficients;        // read when notANumber is empty
    std::optional<Field> notANumber;  // the text that ended the reading
};

// Converts and stores the three texts in order a, b, c. A text that is no
// number ends the reading and is named; a value beyond the single range
// throws EOverflow when it is stored, before the next text is looked at.
ReadResult TryReadCoefficients(std::string_view a, std::string_view b, std::string_view c,
                               char decimalSeparator) {
    ReadResult read{};
    if (!ReadOne(a, decimalSeparator, read.coefficients.a)) {
        read.notANumber = Field::A;
    } else if (!ReadOne(b, decimalSeparator, read.coefficients.b)) {
        read.notANumber = Field::B;
    } else if (!ReadOne(c, decimalSeparator, read.coefficients.c)) {
        read.notANumber = Field::C;
    }
    return read;
}

}  // namespace

Coefficients ReadCoefficients(std::string_view a, std::string_view b, std::string_view c,
                              char decimalSeparator) {
    const ReadResult read = TryReadCoefficients(a, b, c, decimalSeparator);
    if (read.notANumber) {
        throw runtime::EConvertError(
            runtime::NotAValidFloatMessage(TextOf(*read.notANumber, a, b, c)));
    }
    return read.coefficients;
}

void SolveTexts(std::string_view a, std::string_view b, std::string_view c, char decimalSeparator,
                RootTexts& out) {
    const Coefficients k = ReadCoefficients(a, b, c, decimalSeparator);
    FormatRoots(ComputeRoots(k.a, k.b, k.c), decimalSeparator, out);
}

LineOutcome SolveLine(std::string_view a, std::string_view b, std::string_view c,
                      char decimalSeparator) {
    LineOutcome outcome;
    try {
        const ReadResult read = TryReadCoefficients(a, b, c, decimalSeparator);
        if (read.notANumber) {
            outcome.kind = LineOutcome::Kind::NotANumber;
            outcome.field = *read.notANumber;
            outcome.notANumber = TextOf(outcome.field, a, b, c);
            return outcome;
        }
        const Coefficients& k = read.coefficients;
        outcome.roots = ComputeRoots(k.a, k.b, k.c);
    } catch (const runtime::EInvalidOp&) {
        outcome.kind = LineOutcome::Kind::InvalidOp;
    } catch (const runtime::EZeroDivide&) {
        outcome.kind = LineOutcome::Kind::ZeroDivide;
    } catch (const runtime::EOverflow&) {
        outcome.kind = LineOutcome::Kind::Overflow;
    }
    return outcome;
}

FaultReport ReportOf(const LineOutcome& fault) {
    // The texts are the faults' own messages as the error report shows them,
    // made once. ErrorReportText looks only at a message's last byte, so the
    // report of opening + text + closing is opening + text + the closing's.
    static const std::string notANumberTail =
        runtime::ErrorReportText(runtime::kNotAValidFloatClosing);
    static const std::string invalidOp = runtime::ErrorReportText(runtime::EInvalidOp().Message());
    static const std::string zeroDivide =
        runtime::ErrorReportText(runtime::EZeroDivide().Message());
    static const std::string overflow = runtime::ErrorReportText(runtime::EOverflow().Message());
    switch (fault.kind) {
        case LineOutcome::Kind::NotANumber:
            return {runtime::kNotAValidFloatOpening, fault.notANumber, notANumberTail};
        case LineOutcome::Kind::InvalidOp:
            return {invalidOp, {}, {}};
        case LineOutcome::Kind::ZeroDivide:
            return {zeroDivide, {}, {}};
        case LineOutcome::Kind::Overflow:
            return {overflow, {}, {}};
        case LineOutcome::Kind::Roots:
            break;
    }
    return {};
}

}  // namespace core
