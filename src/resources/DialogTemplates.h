// The program's dialog templates and the bitmap of the product information
// dialog, registered in the window system's resource table.
#pragma once

void loadDialogTemplates();
