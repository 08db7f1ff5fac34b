// JUCE's JPEG reader includes jpeglib.h inside a namespace of its own and, with MinGW, expects the
// library's `boolean` there. The Windows headers have already defined `boolean` globally, so the
// real header declares none; give it the same type here.
typedef unsigned char boolean;
#define HAVE_BOOLEAN
#include_next <jpeglib.h>
