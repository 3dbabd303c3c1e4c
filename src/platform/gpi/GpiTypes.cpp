/*
 * Turns a colour index or special colour value into RGB through a fixed table. CLR_BLACK has no
 * case of its own and takes the final black.
 */
#include "platform/gpi/GpiTypes.h"

ULONG gpiColorToRgb(LONG colour)
{
    static constexpr ULONG defaults[16] = {
        0xFFFFFF, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00, 0x000000,
        0x808080, 0x000080, 0x800000, 0x800080, 0x008000, 0x008080, 0x808000, 0xCCCCCC,
    };
    if (colour == CLR_WHITE)
        return 0xFFFFFF;
    if (colour == CLR_DEFAULT)
        return defaults[CLR_NEUTRAL];
    if (colour >= 0 && colour < 16)
        return defaults[colour];
    return 0x000000;
}
