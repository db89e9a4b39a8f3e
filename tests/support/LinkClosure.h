#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

/// A target that a program or library links, and the room (the folder of the tree) it comes
/// from; "imported" for an installed library such as Qt6::Widgets.
struct LinkedTarget {
    QString name;
    QString room;
};

/// Every target the build found that one of ours links, directly or through a library, as
/// cmake/LinkClosure.cmake writes them; nothing when the file cannot be read.
std::optional<std::vector<LinkedTarget>> ReadLinkClosure(const QString& path);

/// The names alone, for a failure message.
QString TargetNames(const std::vector<LinkedTarget>& targets);

/// Expects the closure in the file to hold the target, every one of ours in it to come from
/// one of the rooms, and no installed library of it to be Qt's widgets or GUI.
void ExpectStandsOnWithoutWidgets(const QString& closurePath, const QString& target,
                                  const QStringList& rooms);
