// The skinned-control kit's start and end, as the run time tells its support libraries.
#pragma once

// 1: the program starts; 6: the program ends.
void SkinKitNotify(int notification);
