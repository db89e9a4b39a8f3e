#include "LinkClosure.h"

#include <QFile>
#include <QStringList>

std::optional<std::vector<LinkedTarget>> ReadLinkClosure(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    std::vector<LinkedTarget> targets;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char(' '));
        if (fields.size() == 2) targets.push_back({fields[0], fields[1]});
    }
    return targets;
}

QString TargetNames(const std::vector<LinkedTarget>& targets) {
    QStringList names;
    for (const LinkedTarget& target : targets)
        names << target.name;
    return names.join(QLatin1Char(' '));
}
