#pragma once

class ZKRVertexDescription;

// The renderer's catalogue of shared vertex layouts, named by their components: P position, 2DP 2D
// position, SP short position, N normal, B tangent and binormal, D colour 0 (D0D1 colours 0 and 1),
// T0 to T2 texture coordinate sets. Each is made on first use and registered with the renderer,
// which owns it; null without a renderer.
ZKRVertexDescription* GetZKRVertexP_VertexDesc();
ZKRVertexDescription* GetZKRVertexPD_VertexDesc();
ZKRVertexDescription* GetZKRVertexPN_VertexDesc();
ZKRVertexDescription* GetZKRVertexPND_VertexDesc();
ZKRVertexDescription* GetZKRVertexPNB_VertexDesc();
ZKRVertexDescription* GetZKRVertexPNBD_VertexDesc();
ZKRVertexDescription* GetZKRVertexPT0_VertexDesc();
ZKRVertexDescription* GetZKRVertexPDT0_VertexDesc();
ZKRVertexDescription* GetZKRVertexPNT0_VertexDesc();
ZKRVertexDescription* GetZKRVertexPNDT0_VertexDesc();
ZKRVertexDescription* GetZKRVertexPNBT0_VertexDesc();
ZKRVertexDescription* GetZKRVertexPNBDT0_VertexDesc();
ZKRVertexDescription* GetZKRVertexPT0T1_VertexDesc();
ZKRVertexDescription* GetZKRVertexPDT0T1_VertexDesc();
ZKRVertexDescription* GetZKRVertexPNT0T1_VertexDesc();
ZKRVertexDescription* GetZKRVertexPNDT0T1_VertexDesc();
ZKRVertexDescription* GetZKRVertexPNBT0T1_VertexDesc();
ZKRVertexDescription* GetZKRVertexPNBDT0T1_VertexDesc();
ZKRVertexDescription* GetZKRVertexPT0T1T2_VertexDesc();
ZKRVertexDescription* GetZKRVertexPDT0T1T2_VertexDesc();
ZKRVertexDescription* GetZKRVertexPNT0T1T2_VertexDesc();
ZKRVertexDescription* GetZKRVertexPNDT0T1T2_VertexDesc();
ZKRVertexDescription* GetZKRVertexPNBT0T1T2_VertexDesc();
ZKRVertexDescription* GetZKRVertexPNBDT0T1T2_VertexDesc();
ZKRVertexDescription* GetZKRVertex2DPDT0_VertexDesc();
ZKRVertexDescription* GetZKRVertexSP_VertexDesc();
ZKRVertexDescription* GetZKRVertexSPD_VertexDesc();
ZKRVertexDescription* GetZKRVertexSPD0D1_VertexDesc();
