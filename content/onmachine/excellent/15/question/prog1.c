/*
 * Lets fun change three strings in place; the printed brackets show where each begins and ends.
 */
#include <stdio.h>

/* 请勿改动主函数main和其它函数中的任何内容，仅在函数fun的花括号中填入你编写的若干语句。 */
void fun(char *a)
{

}

int main(void)
{
    char s1[81] = "****A*BC*DEF*G*******";
    char s2[81] = "***";
    char s3[81] = "ABC**";
    fun(s1);
    fun(s2);
    fun(s3);
    printf("[%s]\n[%s]\n[%s]\n", s1, s2, s3);
    return 0;
}
