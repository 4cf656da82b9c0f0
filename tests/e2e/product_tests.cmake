# The scenarios again, driven against the shipped 32-bit program (the i686 preset's build) under
# 32-bit Wine: qemu runs it where the host runs no 32-bit code itself, a minute a start, so each
# takes the roads a user takes and leaves the rest to the x86-64 build of the same sources.
# A crash of the emulator itself is retried once (retry_emulator_crash.sh).
function(velkaro_product_test name program filter)
  add_test(NAME ${name}
    COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/retry_emulator_crash.sh" "${CMAKE_BINARY_DIR}/emulator-retries.txt" ${name}
            "${VELKARO_WINE_RUN}" "$<TARGET_FILE:${program}>" "--gtest_filter=${filter}")
  set_tests_properties(${name} PROPERTIES LABELS i686 RESOURCE_LOCK desktop TIMEOUT 1800
    ENVIRONMENT VELKARO_UNDER_TEST=product)
endfunction()

velkaro_product_test(e2e_window_i686 e2e_window
  "InstallerWindow.OpensCentredWithoutSystemFrame:InstallerWindow.EscapeClosesWithExitCodeZero")
velkaro_product_test(e2e_install_i686 e2e_install
  "Install.CompletesIntoEachKindOfTargetFolder:Install.FailsWhenTheArchiveCannotBeWrittenBesideTheInstaller")
velkaro_product_test(e2e_browse_i686 e2e_browse
  "FolderChoice.ChosenFolderReplacesTheTextAndNothingChosenKeepsIt:FolderChoice.ChosenFolderIsWhereTheInstallGoes")
velkaro_product_test(e2e_skin_i686 e2e_skin "SkinWithoutCaptionFont.CaptionButtonsChangeLookAtOnceAndKeepTheirCaption")

add_test(NAME retry_emulator_crash COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/retry_emulator_crash_test.sh"
  "${CMAKE_CURRENT_SOURCE_DIR}/retry_emulator_crash.sh")
