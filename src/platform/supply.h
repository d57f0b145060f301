#pragma once

// The label-stock (supply) decoder: turns the identifier that a printer reports for its
// installed stock into roll width, label length, colours, format and material.
//
// The state is process-wide: every getter describes the identifier of the most recent
// initSupply or initTrimSupply call, so callers decode first and read after, all on one
// thread (the GUI thread). No call reports failure: an identifier that carries no stock
// record describes an empty stock, every getter then gives 0.
//
// The stock record is a 64-bit value written as 16 hexadecimal digits, most significant
// first. Bit 0 is the least significant; each field holds the low bits of its value:
//
//   bits  0-3   always 0
//   bits  4-9   roll width, whole inches        bits 10-13  roll width, sixteenths
//   bits 14-22  colour code                     bits 23-28  format (0-2 continuous stock)
//   bits 29-36  material type                   bits 37-46  roll length, feet
//   continuous stock (format 0, 1, 2):
//   bits 47-50  secondary colour                bits 51-56  secondary colour width, inches
//   bits 57-60  secondary colour width, 16ths   bits 61-63  slit liner
//   stock with separate labels (format 3 and more):
//   bits 47-52  label length, whole inches      bits 53-56  label length, sixteenths
//   bits 57-58  separator (gap) width           bits 59-63  always 0
//
// Identifiers: the record itself is 16 hexadecimal digits (either case). A printer
// reports a 20-character identifier whose first 16 characters are the record; what
// follows them is the printer's own and is not decoded. Only the given length is read,
// and reading also stops at a NUL byte, so an identifier of any length is safe.

// Decodes a 16-character identifier (the record alone). Returns 1 when it held a
// record, 0 when not (the stock is then empty).
int initSupply(const char *identifier, int length);

// Decodes an identifier of any length, such as the printer's 20 characters: white space
// around it is dropped, then its first 16 characters must be the record's hexadecimal
// digits. Returns 1 when it held a record, 0 when not.
int initTrimSupply(const char *identifier, int length);

int getFormat();
int getColor();
int getSecondaryColor();
int getRollWidthInches();
int getRollWidthFrac();
int getNonContinuousLengthInt();
int getNonContinuousLengthFrac();
int getSecColorWidthInches();
int getSecColorWidthFrac();
int getMaterialType();
int getRollLengthFeet();
int getSlit();
int getNonContiguousGapWidth();
