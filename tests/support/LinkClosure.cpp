/*
 * Reads the list of targets a build links and checks that it keeps to the allowed rooms and free
 * of Qt's widgets and GUI. ReadLinkClosure() parses the file, and TargetNames() supplies the full
 * list for failure messages.
 */
#include "LinkClosure.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

std::optional<std::vector<LinkedTarget>> ReadLinkClosure(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    std::vector<LinkedTarget> targets;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char(' '));
        // A line is a name and a room with one blank between, such as "Qt6::Widgets imported";
        // other lines, like the empty piece after the last line break, are skipped.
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

void ExpectStandsOnWithoutWidgets(const QString& closurePath, const QString& target,
                                  const QStringList& rooms) {
    const std::optional<std::vector<LinkedTarget>> targets = ReadLinkClosure(closurePath);
    ASSERT_TRUE(targets.has_value()) << closurePath.toStdString();
    const std::string all = TargetNames(*targets).toStdString();
    // Without this an empty or wrong list would pass, as the loop below would find nothing to
    // object to.
    ASSERT_TRUE(std::any_of(targets->begin(), targets->end(), [&](const LinkedTarget& t) {
        return t.name == target;
    })) << all;
    // EXPECT and not ASSERT inside the loop, so that one run names every target that breaks the
    // rule.
    for (const LinkedTarget& linked : *targets) {
        const std::string name = linked.name.toStdString();
        if (linked.room == QStringLiteral("imported")) {
            EXPECT_FALSE(linked.name.endsWith(QStringLiteral("::Widgets")) ||
                         linked.name.endsWith(QStringLiteral("::Gui")))
                << name << " in " << all;
        } else {
            EXPECT_TRUE(rooms.contains(linked.room))
                << name << " from " << linked.room.toStdString() << " in " << all;
        }
    }
}
