#pragma once

#include <QByteArrayView>
#include <QImage>

// Decodes a JPEG with libjpeg. Bytes that are not a readable JPEG give a null image.
QImage DecodeJpeg(QByteArrayView jpeg);
