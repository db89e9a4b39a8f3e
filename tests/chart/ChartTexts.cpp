/*
 * Builds rising rows of formatted values for the chart tests' text exports.
 */
#include "ChartTexts.h"

#include "Record.h"

std::vector<QString> ValuesFrom(int base) {
    std::vector<QString> values;
    for (int k = 0; k < kChartPoints; ++k)
        values.push_back(FormatHundredths(base + k));
    return values;
}
