Shader "UI/FuzzSource" {
  Properties { _MainTex ("Texture", 2D) = "white" {} }
  SubShader { Pass { } }
}
