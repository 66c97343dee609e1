#pragma once

#include "SampleInstall.h"

namespace sample {

// The pictures of the lecture series, guide videos, demo videos and
// common-basics reader, under tarvoDir.
void drawMediaPictures(const QString& tarvoDir);

// Learning media from content/media: the pictures, the lecture table
// TWO_C_SPCJ and the book table TWO_GJ (rewritten whole), sys.ini and sys1.ini.
// Needs the base step first.
void installMedia(const InstallContext& ctx);

// The sample movies the media windows play, encoded with GStreamer: the
// introduction and one movie per chapter beside their Flash names under
// flash\, Video\main.wmv and Video\shuoming.wmv, the demo clips and
// music\music.mp3. A movie already there is kept while the content and the
// recipe it was made from stay the same. Without gst-launch-1.0 it
// says so and makes none.
void installMediaMovies(const InstallContext& ctx);

}  // namespace sample
