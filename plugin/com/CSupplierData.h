// The platform's supplier object, as far as the plug-in calls it: six entries of its
// virtual-function table, by position. The platform builds it with its own compiler; a
// class of virtual functions alone, without a virtual destructor, has the same table here,
// and member functions use the platform's member-call convention on both builds.
#pragma once

// The platform's compiler passes `this` in ECX on 32-bit x86; GCC does the same for member
// functions by default, and says so here. 64-bit has one convention.
#if defined(__i386__)
#define SUPPLIER_CALL __thiscall
#else
#define SUPPLIER_CALL
#endif

class CSupplierData {
public:
    virtual int SUPPLIER_CALL Opened() = 0;                                   // position 1
    virtual int SUPPLIER_CALL Deliver(void* packet, int reserved) = 0;        // position 2
    virtual int SUPPLIER_CALL Closed() = 0;                                   // position 3
    virtual int SUPPLIER_CALL Unused4() = 0;                                  // position 4, never called
    virtual int SUPPLIER_CALL Confirm(int one, const char* empty) = 0;        // position 5
    virtual int SUPPLIER_CALL SetFlushTimer(long milliseconds, int one, int zero) = 0;  // position 6
    virtual int SUPPLIER_CALL Flush() = 0;                                    // position 7

protected:
    ~CSupplierData() = default;
};

// The platform's factory callback that InitDataClient keeps: (name, notify function).
using SupplierFactory = CSupplierData* (__cdecl*)(char* name, void* notify);
