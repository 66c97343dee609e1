#pragma once

// What a caller needs to bind the grading libraries: their files, relative to
// the program folder, and the type of every entry point. Gradix.dll exports
// VB_Gradix, C2_Gradix, C3_Gradix, PC_Gradix, CAA_Gradix, VF_Gradix and
// JAVA_Gradix; Gradic.dll exports C2_Gradix and C3_Gradix.
namespace grading {

inline constexpr char gradixLibraryFile[] = "DLL\\Gradix.dll";
inline constexpr char gradicLibraryFile[] = "DLL\\Gradic.dll";

extern "C" {
// answerFolder and keyPath are native paths; 1 once "Gradix.Log" is written, else 0.
typedef int (*GradixEntryPoint)(const char* answerFolder, const char* keyPath);
}

}  // namespace grading
