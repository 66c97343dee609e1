#pragma once

// The exported entry points, with C linkage; each library defines the ones it exports.
#define GRADIX_EXPORT __attribute__((visibility("default")))

extern "C" {
GRADIX_EXPORT int VB_Gradix(const char* answerFolder, const char* keyPath) noexcept;
GRADIX_EXPORT int C2_Gradix(const char* answerFolder, const char* keyPath) noexcept;
GRADIX_EXPORT int C3_Gradix(const char* answerFolder, const char* keyPath) noexcept;
GRADIX_EXPORT int PC_Gradix(const char* answerFolder, const char* keyPath) noexcept;
GRADIX_EXPORT int CAA_Gradix(const char* answerFolder, const char* keyPath) noexcept;
GRADIX_EXPORT int VF_Gradix(const char* answerFolder, const char* keyPath) noexcept;
GRADIX_EXPORT int JAVA_Gradix(const char* answerFolder, const char* keyPath) noexcept;
}
