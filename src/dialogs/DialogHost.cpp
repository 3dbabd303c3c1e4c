/*
 * Creates the host at the first call, with showNote null.
 */
#include "dialogs/DialogHost.h"

DialogHost& dialogHost()
{
    static DialogHost host;
    return host;
}
