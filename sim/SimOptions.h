#pragma once

#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

/// The command line: recorder-sim --link PATH [--station N]... [--records N] [--trace]
struct SimOptions {
    QString linkPath;
    std::vector<int> stations;  // 21, the factory address, when none is given
    int records = 0;
    bool trace = false;

    /// The options the arguments (without the program name) give, or why they are wrong.
    static std::variant<SimOptions, QString> Parse(const QStringList& arguments);
    static const char* Usage();
};
