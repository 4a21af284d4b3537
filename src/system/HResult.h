// HRESULT-style result codes used across component borders, with the values of
// the Windows SDK. Portable: no Windows header comes along (every consumer of
// the engine would otherwise get all of <windows.h>). Each definition repeats
// the SDK's own token for token and is skipped when the SDK's came first, so a
// Windows file may include <windows.h> before or after this header.
#pragma once

#include <cstdint>

#ifndef _HRESULT_DEFINED
#define _HRESULT_DEFINED
#ifdef _WIN32
typedef long HRESULT;  // the SDK's LONG: 32 bits in both Windows data models
#else
typedef int32_t HRESULT;
#endif
#endif

static_assert(sizeof(HRESULT) == 4, "HRESULT is a 32-bit value");

#ifndef _HRESULT_TYPEDEF_
#define _HRESULT_TYPEDEF_(_sc) ((HRESULT)_sc)
#endif
#ifndef S_OK
#define S_OK ((HRESULT)0x00000000)
#endif
#ifndef S_FALSE
#define S_FALSE ((HRESULT)0x00000001)
#endif
#ifndef E_ABORT
#define E_ABORT _HRESULT_TYPEDEF_(0x80004004)
#endif
#ifndef E_FAIL
#define E_FAIL _HRESULT_TYPEDEF_(0x80004005)
#endif
#ifndef E_POINTER
#define E_POINTER _HRESULT_TYPEDEF_(0x80004003)
#endif
#ifndef E_INVALIDARG
#define E_INVALIDARG _HRESULT_TYPEDEF_(0x80070057)
#endif
#ifndef E_OUTOFMEMORY
#define E_OUTOFMEMORY _HRESULT_TYPEDEF_(0x8007000E)
#endif
#ifndef SUCCEEDED
#define SUCCEEDED(hr) ((HRESULT)(hr) >= 0)
#endif
#ifndef FAILED
#define FAILED(hr) ((HRESULT)(hr) < 0)
#endif
