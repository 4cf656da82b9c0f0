# Screenshots of the skinned installer window, read at known pixels.
velkaro_test(e2e_skin SOURCES skin_test.cpp LIBS e2e_driver DESKTOP)
