#pragma once

#include "platform/Cp936.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// Writes a saved-paper file as the written paper lays it out, or any bytes.
inline QString writePaperFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

inline QByteArray paperBytes(const QString& score, const QString& time, const QString& body)
{
    return platform::cp936::encode(QStringLiteral("总得分:  ") + score + QStringLiteral("分   时间: &*()")
                                   + time + QStringLiteral("##*##^%%%@@") + body);
}
