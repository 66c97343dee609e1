#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace sample {

// One chapter of the lecture series (table TWO_C_SPCJ).
struct LectureSource {
    int zj = 0;
    QString name;
    QString file;        // the Flash name under flash\, "spcj01.swf"
    QStringList points;  // what its sample movie shows
};

// One demo of the basic-operation list (sys.ini and sys1.ini, section avi3).
struct DemoSource {
    QString caption;
    QString toolTip;
    QString point;  // what its sample clip shows
};

// One chapter of the common-basics reader (sys1.ini section avi6, table TWO_GJ).
struct BasicsSource {
    QString caption;
    QString heading;
    QStringList paragraphs;
};

// content/media: lectures.txt, demos.txt and basics/NN.txt (UTF-8, LF).
struct MediaContent {
    std::vector<LectureSource> lectures;
    std::vector<DemoSource> demos;
    std::vector<BasicsSource> basics;
};

// Throws std::runtime_error on a missing file or a malformed line.
MediaContent loadMediaContent(const QString& contentDir);

// The clip demo item `number` (from 1) plays, as the settings files name it.
QString demoClipName(int number);

// sys.ini and sys1.ini: code page 936, CR LF.
QByteArray sysIniBytes(const MediaContent& content);
QByteArray sys1IniBytes(const MediaContent& content);

}  // namespace sample
