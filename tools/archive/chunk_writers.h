// One writer per chunk. Each writes the chunk's data (not its tag and length)
// at the writer's current position; archive_writer.cpp frames them.
#pragma once
#include "tools/archive/write_context.h"

namespace kv::archive {

void WriteGEN8(WriteContext& c);
void WriteOPTN(WriteContext& c);
void WriteLANG(WriteContext& c);
void WriteEXTN(WriteContext& c);
void WriteSOND(WriteContext& c);
void WriteAGRP(WriteContext& c);
void WriteSPRT(WriteContext& c);
void WriteBGND(WriteContext& c);
void WritePATH(WriteContext& c);
void WriteSCPT(WriteContext& c);
void WriteGLOB(WriteContext& c);
void WriteSHDR(WriteContext& c);
void WriteFONT(WriteContext& c);
void WriteTMLN(WriteContext& c);
void WriteOBJT(WriteContext& c);
void WriteROOM(WriteContext& c);
void WriteDAFL(WriteContext& c);
void WriteTPAG(WriteContext& c);
void WriteCODE(WriteContext& c);
void WriteVARI(WriteContext& c);
void WriteFUNC(WriteContext& c);
void WriteSTRG(WriteContext& c);
void WriteTXTR(WriteContext& c);
void WriteAUDO(WriteContext& c);

// Action record of an event or time-line moment: 14 words, the code number
// in the ninth. Shared by OBJT and TMLN.
void WriteAction(WriteContext& c, uint32_t code_number);

}  // namespace kv::archive
